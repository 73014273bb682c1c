# What `cmake --install` lays out under its prefix: the game in bin, and beside it in share its
# baked assets (where the game looks for them, from wherever it is started) and the licences.
include(GNUInstallDirs)
if(VEILSKIN_BAKED_ASSETS)
    set(VEILSKIN_INSTALLED_ASSETS ${VEILSKIN_BAKED_ASSETS})
else()
    set(VEILSKIN_INSTALLED_ASSETS ${PROJECT_BINARY_DIR}/assets)
endif()
install(TARGETS veilskin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${VEILSKIN_INSTALLED_ASSETS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/veilskin/assets)
# The licences go wherever the game goes, as some of them ask.
install(FILES README.md THIRD-PARTY.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/veilskin)
