/*
 * Checks that two preference stores bring their values back from disk, and what they do about
 * damaged files, failing writes and a process killed in mid-save. The usual pattern is to set
 * values in one store object, save, and open another on the same folder, since a fresh object can
 * know only what reached the disk. The fixture gives a test its own folder path and clears it
 * before and after. Log::Capture counts the messages of a load or save, so a recovery that says
 * nothing fails as well.
 */
#include <csignal>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/store/ObscuredPrefs.h"
#include "engine/store/PlainPrefs.h"

namespace veil {
namespace {

/// A fresh data folder for each test.
class Store : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs running side by side apart. An id can come round
        // again, so leftovers are removed below. The folder itself is not created here: a test
        // that writes before any store has saved must create it.
        folder = std::filesystem::temp_directory_path() /
                 fmt::format("veilskin-store-{}-{}", getpid(), test->name());
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Write(const char* name, const std::string& contents) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the next line reads it. Binary mode keeps them as given.
        std::ofstream(folder / name, std::ios::binary) << contents;
    }

    std::filesystem::path folder;
};

TEST_F(Store, BothStoresKeepTheirValuesAcrossARestart) {
    {
        // The inner scope destroys both stores before the same files are opened again, as a
        // restart would.
        PlainPrefs plain(folder);
        plain.SetInt("SelectedLevel", 2);
        plain.SetInt("set_music", 0);
        ObscuredPrefs obscured(folder);
        obscured.SetInt("Coin_none_app", 250);
        obscured.SetFloat("Volume", 0.1f);
        obscured.SetDouble("Played", 1234.567890123456);
        obscured.SetString("Name", "Ivy \"the\" hider");
        obscured.SetBool("Sound", true);
        EXPECT_TRUE(plain.Save());
        EXPECT_TRUE(obscured.Save());
    }
    PlainPrefs plain(folder);
    EXPECT_EQ(plain.GetInt("SelectedLevel"), 2);
    // A stored 0 must win over the fallback of 1; the key after it was never set and does give the
    // fallback.
    EXPECT_EQ(plain.GetInt("set_music", 1), 0);
    EXPECT_EQ(plain.GetInt("set_sound", 1), 1);
    ObscuredPrefs obscured(folder);
    EXPECT_EQ(obscured.GetInt("Coin_none_app", 100), 250);
    EXPECT_EQ(obscured.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(obscured.GetDouble("Played"), 1234.567890123456) << "every digit of a double";
    EXPECT_EQ(obscured.GetFloat("Played", -1), -1) << "a double is not a float";
    EXPECT_EQ(obscured.GetString("Name"), "Ivy \"the\" hider");
    EXPECT_TRUE(obscured.GetBool("Sound"));

    // The plain file is one flat object; the obscured one shows neither its keys nor its values.
    EXPECT_EQ(*ReadFile(folder / "prefs.json"),
              "{\n  \"SelectedLevel\": 2,\n  \"set_music\": 0\n}\n");
    const std::string hidden = *ReadFile(folder / "save.dat");
    EXPECT_EQ(hidden.find("Coin"), std::string::npos);
    EXPECT_EQ(hidden.find("250"), std::string::npos);
    EXPECT_EQ(hidden.find("Ivy"), std::string::npos);
}

TEST_F(Store, AValueReadAsAnotherTypeReadsAsTheFallback) {
    ObscuredPrefs prefs(std::filesystem::path{});
    prefs.SetFloat("f", 1.5f);
    prefs.SetInt("i", 1);
    EXPECT_EQ(prefs.GetInt("f", 7), 7);
    EXPECT_FALSE(prefs.GetBool("i"));
    EXPECT_EQ(prefs.GetString("i", "none"), "none");
    prefs.DeleteKey("f");
    EXPECT_FALSE(prefs.HasKey("f"));
    EXPECT_TRUE(prefs.HasKey("i"));
}

TEST_F(Store, FocusLossAndTheEndOfTheWorldSaveWhatIsUnsaved) {
    {
        World world({.dataFolder = folder});
        world.Use<PlainPrefs>().SetInt("SelectedCharacter", 3);
        // The check below opens a second store while the world still lives, so the value can have
        // reached the disk only through Suspend.
        world.Suspend();
        EXPECT_EQ(PlainPrefs(folder).GetInt("SelectedCharacter"), 3);
        // Set after Suspend and never saved by hand, which leaves the end of the world to write
        // it.
        world.Use<ObscuredPrefs>().SetInt("IsSession1", 4);
    }
    EXPECT_EQ(ObscuredPrefs(folder).GetInt("IsSession1"), 4);
}

// A damaged file is set aside and the values of the save before it are used.
TEST_F(Store, ADamagedFileGivesWayToTheLastGoodCopy) {
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
    };
    // The flip hits the third byte from the end. In the plain file, which ends in a newline, a
    // brace and a newline, that is the first newline: 0x0A becomes 0x2A, an asterisk after the
    // number, and the text no longer parses.
    const Case cases[] = {
        {"truncated", [](std::string s) { return s.substr(0, s.size() / 2); }},
        {"empty", [](std::string) { return std::string(); }},
        {"one byte flipped", [](std::string s) { return s[s.size() - 3] ^= 0x20, s; }},
        {"garbage",
         [](std::string) {
             // The literal is split after the escape because E is a hex digit and would be read as
             // part of it.
             return std::string(
                 "\x7f"
                 "ELF\x01\x02 junk {",
                 12);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        // Two saves are needed: the second makes the file of the first the earlier copy. Reading 1
        // afterwards shows that the copy was used, as the damaged file held 2.
        for (int value : {1, 2}) {
            PlainPrefs plain(folder);
            plain.SetInt("k", value);
            plain.Save();
            ObscuredPrefs obscured(folder);
            obscured.SetInt("k", value);
            obscured.Save();
        }
        for (const char* file : {"prefs.json", "save.dat"}) {
            Write(file, c.damage(*ReadFile(folder / file)));
        }

        Log::Capture log;
        EXPECT_EQ(PlainPrefs(folder).GetInt("k"), 1);
        EXPECT_EQ(ObscuredPrefs(folder).GetInt("k"), 1);
        EXPECT_EQ(log.Count("warning: "), 2);
        EXPECT_EQ(log.Count("is damaged"), 2);
        EXPECT_TRUE(std::filesystem::exists(folder / "prefs.json.damaged"));
        EXPECT_TRUE(std::filesystem::exists(folder / "save.dat.damaged"));
    }
}

TEST_F(Store, APlainFileThatIsNotAFlatObjectOfIntegersIsDamaged) {
    // Each text breaks the format in one way: an array at the top, a fraction, a nested object, a
    // string, and a number above 2147483647, the most a 32-bit int holds. No good save came
    // before, so there is no value to fall back on.
    for (const char* text : {"[1, 2]", R"({"a": 1.5})", R"({"a": {"b": 1}})", R"({"a": "1"})",
                             R"({"a": 99999999999})"}) {
        SCOPED_TRACE(text);
        std::filesystem::create_directories(folder);
        Write("prefs.json", text);
        Log::Capture log;
        PlainPrefs prefs(folder);
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(log.Count("is damaged"), 1);
    }
}

TEST_F(Store, AnotherBuildsKeyCannotReadTheFile) {
    ObscuredPrefs::Values values{{"Coin", 5}};
    const std::string bytes = ObscuredPrefs::Encode(values, "one");
    EXPECT_EQ(ObscuredPrefs::Decode(bytes, "one"), values);
    // The wrong key has to be noticed and give no result, rather than values made of noise.
    EXPECT_FALSE(ObscuredPrefs::Decode(bytes, "two"));
}

TEST_F(Store, AnUnwritableFolderIsLoggedOnceAndKeepsTheValuesInMemory) {
    std::filesystem::create_directories(folder);
    // A regular file stands where a folder is needed, so creating the path below it fails even for
    // a user whom permission bits would not stop.
    Write("file", "not a folder");
    Log::Capture log;
    PlainPrefs prefs(folder / "file" / "veilskin");
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.Save());
    prefs.SetInt("a", 2);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(prefs.GetInt("a"), 2);
    EXPECT_TRUE(prefs.Unsaved());
    EXPECT_EQ(log.Count("error: Could not save prefs.json"), 1);
}

// A write that runs out of room leaves the file of the save before it as it was.
TEST_F(Store, AFullDiskLosesNothingSavedBefore) {
    ObscuredPrefs prefs(folder);
    prefs.SetString("s", "short");
    ASSERT_TRUE(prefs.Save());

    prefs.SetString("s", std::string(4096, 'x'));
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error that Save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // Lowering the soft limit alone leaves the hard one in place, so the old value can be put back
    // without privileges.
    tight.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &tight);
    Log::Capture log;
    // The result is kept and checked later because the limit binds the whole process, including
    // any output file of the test run.
    const bool saved = prefs.Save();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(log.Count("Could not save save.dat"), 1);
    EXPECT_EQ(ObscuredPrefs(folder).GetString("s"), "short");
    EXPECT_FALSE(std::filesystem::exists(folder / "save.dat.tmp"));
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(ObscuredPrefs(folder).GetString("s").size(), 4096u);
}

// A process killed at any moment of a save leaves a file with the old or the new values.
TEST_F(Store, AKillDuringASaveLeavesTheOldOrTheNewValues) {
    int latest = 0;
    for (int delayUs : {0, 1300, 4000, 9000}) {
        std::filesystem::remove_all(folder);
        const pid_t child = fork();
        if (child == 0) {
            ObscuredPrefs prefs(folder);
            // Rounds count from 1, so 0 read back means no save was found. All twenty keys carry
            // the same round, so a mix of two saves would show as unequal values. The loop never
            // ends, which keeps the child from reaching TearDown and deleting the folder.
            for (int round = 1;; ++round) {
                for (int key = 0; key < 20; ++key) prefs.SetInt(fmt::format("k{}", key), round);
                prefs.Save();
            }
        }
        // A busy machine may take a while over the first save; the kill lands after it.
        for (int waited = 0; waited < 5000 && !std::filesystem::exists(folder / "save.dat");
             ++waited) {
            // Up to 5000 waits of a millisecond, so at least five seconds before giving up on a
            // first save.
            usleep(1000);
        }
        usleep(delayUs);
        kill(child, SIGKILL);
        // Besides clearing up the child, this makes sure it has stopped writing before the folder
        // is read.
        waitpid(child, nullptr, 0);

        Log::Capture log;
        ObscuredPrefs prefs(folder);
        EXPECT_EQ(log.Count("damaged"), 0);
        const int round = prefs.GetInt("k0");
        latest = std::max(latest, round);
        for (int key = 1; key < 20; ++key) EXPECT_EQ(prefs.GetInt(fmt::format("k{}", key)), round);
    }
    EXPECT_GT(latest, 0) << "no save finished before the kills";
}

}  // namespace
}  // namespace veil
