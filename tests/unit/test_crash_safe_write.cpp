// Every file the game writes goes through a temporary file and a rename: a write that fails at
// any step (open, write, flush, sync, close, rename), or a process that dies there, leaves the
// old file as it was; a failed write leaves no temporary file behind, and a later save (or the
// next start) gets rid of the one a crash left.
#include "FaultSupport.h"
#include "TestSupport.h"

#include "app/Vex_Utils.h"
#include "frontend/BHighscores.h"
#include "frontend/CHighScores.h"
#include "frontend/Menu.h"
#include "game/GameRecords.h"
#include "game/levels.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Writer {
    const char* file;                  // inside the game folder
    std::function<bool()> write;       // the game's own save of that file
    bool reports;                      // its result says whether the save went through
};

const std::vector<Writer>& Writers()
{
    static const std::vector<Writer> w = {
        {"bprefs.raw", [] { languageIndex = 1; Vex_WriteBootUpPrefs(); return true; }, false},
        {"prefvol.raw", [] { vol_music = 3; vol_sample = 4; SaveDefaultVolumes(); return true; }, false},
        {"al.raw", [] { return Menu_WriteAllowedLevel(6); }, true},
        {"hiscores.raw", [] { InitScores(); return SaveScores(); }, true},
        {"level.shi", [] {
             static sLevel lv;
             return Level_WriteMapFile(Vex_MakeFilePath("level.shi"), lv);
         }, true},
    };
    return w;
}

const std::string kOld = "the old file, whole";

class CrashSafe : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override
    {
        Paths_SetRootOverride(dir.path.c_str());
        Vex_InitErrors();
        gCrashFault = CrashFault{CRASH_STEP_NONE, false, ""};
    }
    void TearDown() override
    {
        gCrashFault = CrashFault{CRASH_STEP_NONE, false, ""};
        Paths_SetRootOverride(nullptr);
    }
    void Arm(const Writer& w, CrashStep step, bool crash)
    {
        gCrashFault.step = step;
        gCrashFault.crash = crash;
        std::snprintf(gCrashFault.path, sizeof gCrashFault.path, "%s", (dir.file(w.file) + ".tmp").c_str());
    }
    bool TmpLeft(const Writer& w) const { return dir.exists(std::string(w.file) + ".tmp"); }
};

const CrashStep kSteps[] = {CRASH_STEP_OPEN, CRASH_STEP_WRITE, CRASH_STEP_FLUSH, CRASH_STEP_SYNC, CRASH_STEP_CLOSE};

TEST_F(CrashSafe, AFailureAtAnyStepKeepsTheOldFileAndCleansUp)
{
    for (const Writer& w : Writers()) {
        for (CrashStep step : kSteps) {
            SCOPED_TRACE(std::string(w.file) + " step " + std::to_string(step));
            dir.write(w.file, kOld);
            Arm(w, step, false);
            bool ok = w.write();
            gCrashFault.step = CRASH_STEP_NONE;
            if (w.reports) {
                EXPECT_FALSE(ok);
            }
            EXPECT_EQ(dir.read(w.file), kOld);
            EXPECT_FALSE(TmpLeft(w));
        }
        SCOPED_TRACE(std::string(w.file) + " rename");
        dir.write(w.file, kOld);
        {
            FailingRename fail;
            w.write();
        }
        EXPECT_EQ(dir.read(w.file), kOld);
        EXPECT_FALSE(TmpLeft(w));
        // Without a fault the same save replaces the file.
        EXPECT_TRUE(w.write());
        EXPECT_NE(dir.read(w.file), kOld);
        EXPECT_FALSE(TmpLeft(w));
    }
}

TEST_F(CrashSafe, ADeathAtAnyStepKeepsTheOldFileAndTheNextSaveCleansUp)
{
    for (const Writer& w : Writers()) {
        for (CrashStep step : kSteps) {
            SCOPED_TRACE(std::string(w.file) + " step " + std::to_string(step));
            dir.write(w.file, kOld);
            std::fflush(nullptr);
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                Arm(w, step, true);
                w.write();
                _exit(0);   // the write ran to its end: the fault was never reached
            }
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), kCrashExitCode);
            EXPECT_EQ(dir.read(w.file), kOld);
            // Whatever the dead process left beside it, the next save goes through.
            ASSERT_TRUE(w.write());
            EXPECT_NE(dir.read(w.file), kOld);
            EXPECT_FALSE(TmpLeft(w));
        }
    }
}

// The next start removes what a dead process left beside the game's own files, so that no
// temporary file lingers when that file is never saved again (Vex_InitErrors does it; see
// docs/design-notes-reliability.md).
TEST_F(CrashSafe, TheNextStartRemovesStaleTemporaryFiles)
{
    for (const char* name : {"bprefs.raw.tmp", "prefvol.raw.tmp", "al.raw.tmp", "hiscores.raw.tmp"})
        dir.write(name, "half a file");
    dir.write("keep.tmp", "not the game's");
    Vex_InitErrors();
    for (const char* name : {"bprefs.raw.tmp", "prefvol.raw.tmp", "al.raw.tmp", "hiscores.raw.tmp"})
        EXPECT_FALSE(dir.exists(name)) << name;
    EXPECT_TRUE(dir.exists("keep.tmp"));
}

TEST_F(CrashSafe, HostileNeighboursNeverCostTheOldFile)
{
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.file);
        // A folder where the temporary file goes: the save fails, the old file stays.
        dir.write(w.file, kOld);
        ASSERT_EQ(mkdir(dir.file(std::string(w.file) + ".tmp").c_str(), 0755), 0);
        w.write();
        EXPECT_EQ(dir.read(w.file), kOld);
        rmdir(dir.file(std::string(w.file) + ".tmp").c_str());
        // A folder in place of the file itself: nothing is written, nothing is left beside it.
        unlink(dir.file(w.file).c_str());
        ASSERT_EQ(mkdir(dir.file(w.file).c_str(), 0755), 0);
        EXPECT_FALSE(Vex_WriteFile(dir.file(w.file).c_str(), "x", 1));
        w.write();
        struct stat st;
        EXPECT_TRUE(stat(dir.file(w.file).c_str(), &st) == 0 && S_ISDIR(st.st_mode));
        EXPECT_FALSE(TmpLeft(w));
        rmdir(dir.file(w.file).c_str());
    }
}

}  // namespace
