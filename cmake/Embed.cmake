# Writes a C++ source that holds a file's bytes:
# cmake -DINPUT=<file> -DOUTPUT=<source> -DNAME=<variable> -P Embed.cmake
# The source defines `const unsigned char veil::<NAME>[]` and `const std::size_t veil::<NAME>Size`.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Lines of a readable length, for the compiler's messages and anyone who opens the file.
string(REPEAT "0x..," 32 line)
string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}.new
     "// Made by the build from a file it found; not to be edited.\n"
     "#include <cstddef>\n"
     "namespace veil {\n"
     "extern const unsigned char ${NAME}[];\n"
     "extern const std::size_t ${NAME}Size;\n"
     "const unsigned char ${NAME}[] = {\n${bytes}\n};\n"
     "const std::size_t ${NAME}Size = ${size};\n"
     "}  // namespace veil\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
