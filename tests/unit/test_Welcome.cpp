// The welcome dialog's logic and the parental-lock password, driven as the widgets drive it and
// through the headless back end's canned answers.
#include "app/Vex_Utils.h"
#include "app/Welcome.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The base ini for most tests. FRANCAIS comes last, so a line appended to this text becomes a key
// of that section. No section holds a LANGUAGELABEL and there is no DATA parentalpassword, so the
// label and the password fall back to the built-in ones unless a test adds them.
const char kTwoLanguages[] =
    "[DATA]\nwindowname=Tamzo\n"
    "[LANGUAGES]\nL1=ENGLISH\nL2=FRANCAIS\n"
    "[ENGLISH]\nTITLE=Welcome!\nPLAY=Play it\nQUIT=Leave\nFULLSCREEN=Full screen\nHELP=Help me\n"
    "PLOCK=Lock\nHELPFILE=data\\help\\en.html\n"
    "[FRANCAIS]\nTITLE=Bienvenue !\nPLAY=Jouer\nQUIT=Quitter\nFULLSCREEN=Plein ecran\nHELP=Aide\n"
    "PLOCK=Controle parental\nHELPFILE=data\\help\\fr.html\n";

// Builds the 12 bytes of bprefs.raw: the window flag in bytes 0-3, the language position in 4-7,
// both low byte first, the lock in byte 8 and three zero bytes. Prefs(1, 1, true) gives 01 00 00
// 00 01 00 00 00 01 00 00 00. Tests use it both to plant a file and to compare with the one saved.
std::string Prefs(int32_t windowed, int32_t language, bool lock)
{
    std::string s(12, '\0');
    Vex_PutLE32((unsigned char*)&s[0], windowed);
    Vex_PutLE32((unsigned char*)&s[4], language);
    s[8] = lock ? 1 : 0;
    return s;
}

// Copies just the first itemCount entries into strings, so that a comparison goes by text and not
// by address.
std::vector<std::string> Items(const WelcomeView& v)
{
    return std::vector<std::string>(v.items, v.items + v.itemCount);
}

// Drives DialogProc with the messages the widgets would send, on a plain WelcomeView. Each test
// has its own temporary game folder, while gLanguage, languageIndex and the headless state are
// global and have to be put back to known values.
class Welcome : public ::testing::Test {
protected:
    TempDir dir;
    WelcomeView view;
    void SetUp() override
    {
        Headless_Reset();
        // The folder is set before Vex_InitErrors, which works on files in the game folder and
        // must find the temporary one.
        Paths_SetRootOverride(dir.path.c_str());
        Vex_InitErrors();
        std::strcpy(gLanguage, "ENGLISH");
        languageIndex = 0;
        std::memset(&view, 0, sizeof view);
    }
    // TearDown runs before the members are destroyed, so the override is gone by the time dir goes
    // away.
    void TearDown() override { Paths_SetRootOverride(nullptr); }

    // Without prefs a bprefs.raw already in the folder stays and is used, which matters to tests
    // that open the dialog in a loop. A failed ASSERT here leaves only Open, not the test that
    // called it.
    void Open(const std::string& ini, const std::string* prefs = nullptr)
    {
        dir.write("Tamzo.ini", ini);
        if (prefs) dir.write("bprefs.raw", *prefs);
        ASSERT_EQ(DialogProc(&view, WUI_MSG_INIT, 0, 0), WUI_STAY);
    }
    int Press(int id) { return DialogProc(&view, WUI_MSG_COMMAND, id, WUI_NOTIFY_CLICKED); }
    // The message carries no position, so the view gets the new selection first, as a list widget
    // would have done before it notifies.
    int Select(int i)
    {
        view.selection = i;
        return DialogProc(&view, WUI_MSG_COMMAND, WUI_ID_LIST, WUI_NOTIFY_SELCHANGE);
    }
    // The player clicks the lock box: it toggles before the dialog hears of it.
    void ToggleLock()
    {
        view.plockChecked = !view.plockChecked;
        EXPECT_EQ(Press(WUI_ID_PLOCK), WUI_STAY);
    }
};

// The stored index counts in the sorted list, not in the L1, L2 numbering. With L1=FRANCAIS and
// L2=ENGLISH, index 1 still has to mean FRANCAIS.
TEST_F(Welcome, LanguagesAreSortedAndTheStoredIndexIsASortedPosition)
{
    const char* orders[] = {"L1=ENGLISH\nL2=FRANCAIS\n", "L1=FRANCAIS\nL2=ENGLISH\n",
                            "L1=francais\nL2=ENGLISH\n"};
    for (const char* order : orders) {
        SCOPED_TRACE(order);
        std::strcpy(gLanguage, "ENGLISH");
        std::string ini = std::string(kTwoLanguages);
        // 23 is the length of the two replaced lines, line ends included: 11 for the first and 12
        // for the second.
        ini.replace(ini.find("L1=ENGLISH\nL2=FRANCAIS\n"), 23, order);
        std::string prefs = Prefs(1, 1, false);
        Open(ini, &prefs);
        ASSERT_EQ(view.itemCount, 2);
        EXPECT_STREQ(view.items[0], "ENGLISH");
        EXPECT_EQ(view.selection, 1);
        EXPECT_EQ(languageIndex, 1);
        // Compared with the list's own text because one order spells the name in small letters.
        // The title below then shows that the section was found whatever the case.
        EXPECT_STREQ(gLanguage, view.items[1]);
        EXPECT_STREQ(view.title, "Bienvenue !");
    }
}

// L3 is missing, so the list is built from L1 and L2 only, although ReadLanguage can still fetch
// L4 when asked for it directly. B and A are then sorted to A, B.
TEST_F(Welcome, TheListEndsAtTheFirstMissingNumber)
{
    dir.write("Tamzo.ini", "[LANGUAGES]\nL1=B\nL2=A\nL4=C\n");
    EXPECT_STREQ(ReadLanguage(1), "B");
    EXPECT_STREQ(ReadLanguage(0), "B");     // below 1 reads L1
    EXPECT_STREQ(ReadLanguage(-5), "B");
    EXPECT_EQ(ReadLanguage(3), nullptr);
    EXPECT_STREQ(ReadLanguage(4), "C");
    Open("[LANGUAGES]\nL1=B\nL2=A\nL4=C\n");
    EXPECT_EQ(Items(view), (std::vector<std::string>{"A", "B"}));
}

// The ini names five languages too many. Only the count is checked, not which ones are kept.
TEST_F(Welcome, MoreLanguagesThanTheListHoldsStopAtItsEnd)
{
    std::string ini = "[LANGUAGES]\n";
    for (int i = 1; i <= WUI_MAX_ITEMS + 5; ++i) ini += "L" + std::to_string(i) + "=LANG" + std::to_string(100 + i) + "\n";
    Open(ini);
    EXPECT_EQ(view.itemCount, WUI_MAX_ITEMS);
}

TEST_F(Welcome, StoredPreferencesSetTheControls)
{
    // Positions 0 and 1 are the valid ones here. In the five-byte file the last byte is just a
    // part of the language field: were it counted, the selection would be 1 and not 0.
    struct Case {
        std::string prefs;      // empty: no file
        int selection;
        const char* language;
        bool fullscreen, lock;
    } cases[] = {
        {"", 0, "ENGLISH", false, false},                       // defaults: window, first, unlocked
        {Prefs(0, 1, true), 1, "FRANCAIS", true, true},
        {Prefs(7, 0, false), 0, "ENGLISH", false, false},        // any non-zero is a window
        {Prefs(1, 2, false), -1, "ENGLISH", false, false},       // past the end: nothing selected
        {Prefs(1, 1000000, false), -1, "ENGLISH", false, false},
        {Prefs(1, -3, false), 0, "ENGLISH", false, false},       // negative: the first stays
        {std::string("\0\0\0\0\1", 5), 0, "ENGLISH", true, false},   // short file: full screen only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        // An index past the end leaves gLanguage alone, so the FRANCAIS of an earlier case would
        // otherwise show up in a later one.
        std::strcpy(gLanguage, "ENGLISH");
        // Open does not remove an old file, and the case with empty prefs needs the folder to have
        // none.
        if (dir.exists("bprefs.raw")) std::remove(dir.file("bprefs.raw").c_str());
        Open(kTwoLanguages, c.prefs.empty() ? nullptr : &c.prefs);
        EXPECT_EQ(view.selection, c.selection);
        EXPECT_STREQ(gLanguage, c.language);
        EXPECT_EQ(view.fullscreenChecked, c.fullscreen);
        EXPECT_EQ(view.plockChecked, c.lock);
        EXPECT_STREQ(view.title, c.selection == 1 ? "Bienvenue !" : "Welcome!");
    }
}

// The added line lands in the FRANCAIS section. Going back to ENGLISH, which has no label of its
// own, must bring back the built-in text and not keep the French one.
TEST_F(Welcome, TheLabelFollowsALanguageThatHasOne)
{
    std::string ini = std::string(kTwoLanguages) + "LANGUAGELABEL=Choisissez votre langue :\n";
    Open(ini);
    EXPECT_STREQ(view.label, "Please Select Your Language :");
    Select(1);
    EXPECT_STREQ(view.label, "Choisissez votre langue :");
    Select(0);
    EXPECT_STREQ(view.label, "Please Select Your Language :");
}

// FRANCAIS gives every text but the label, so all the others change with the selection while the
// label stays as it was.
TEST_F(Welcome, SelectingALanguageWithoutALabelKeepsTheEnglishOne)
{
    Open(kTwoLanguages);
    EXPECT_STREQ(view.label, "Please Select Your Language :");
    EXPECT_STREQ(view.okText, "Play it");
    EXPECT_EQ(Select(1), WUI_STAY);
    EXPECT_STREQ(gLanguage, "FRANCAIS");
    EXPECT_EQ(languageIndex, 1);
    EXPECT_STREQ(view.title, "Bienvenue !");
    EXPECT_STREQ(view.okText, "Jouer");
    EXPECT_STREQ(view.quitText, "Quitter");
    EXPECT_STREQ(view.fullscreenText, "Plein ecran");
    EXPECT_STREQ(view.helpText, "Aide");
    EXPECT_STREQ(view.plockText, "Controle parental");
    EXPECT_STREQ(view.label, "Please Select Your Language :");
    EXPECT_STREQ(view.url, "https://tamzo.example/");
    EXPECT_EQ(Select(0), WUI_STAY);
    EXPECT_STREQ(view.title, "Welcome!");
}

TEST_F(Welcome, MissingSectionsAndKeysGiveTheDefaultTexts)
{
    // No LANGUAGES section: an empty list, ENGLISH kept, and its texts used.
    Open("[DATA]\nurlsponsor=www.sponsor.test\n[ENGLISH]\nTITLE=Only a title\n");
    EXPECT_EQ(view.itemCount, 0);
    EXPECT_EQ(view.selection, -1);
    EXPECT_STREQ(gLanguage, "ENGLISH");
    EXPECT_STREQ(view.title, "Only a title");
    EXPECT_STREQ(view.okText, "Play");
    EXPECT_STREQ(view.quitText, "Quit");
    EXPECT_STREQ(view.fullscreenText, "Play Fullscreen");
    EXPECT_STREQ(view.helpText, "Help");
    EXPECT_STREQ(view.plockText, "Parental Lock");
    EXPECT_STREQ(view.url, "www.sponsor.test");
    // No ini file at all.
    std::remove(dir.file("Tamzo.ini").c_str());
    // The view is not cleared in between, so this also shows that a new init overwrites the title
    // left from the first one.
    ASSERT_EQ(DialogProc(&view, WUI_MSG_INIT, 0, 0), WUI_STAY);
    EXPECT_STREQ(view.title, "Welcome to TamzoFrelly !");
}

TEST_F(Welcome, OkSavesThePreferences)
{
    struct Case { bool fullscreen, lock; int language; std::string file; } cases[] = {
        {false, false, 0, Prefs(1, 0, false)},    // full screen unchecked: a window
        {true, false, 1, Prefs(0, 1, false)},
        {false, true, 1, Prefs(1, 1, true)},
    };
    for (const Case& c : cases) {
        // From the second case on, the dialog opens with what the case before saved. The case that
        // sets the lock is therefore last: after it the box would open checked, and ToggleLock
        // would switch it off.
        Open(kTwoLanguages);
        Select(c.language);
        view.fullscreenChecked = c.fullscreen;
        EXPECT_EQ(Press(WUI_ID_FULLSCREEN), WUI_STAY);
        if (c.lock) ToggleLock();
        // DialogProc ends with 0 for OK and 1 for Quit; any other press here gives WUI_STAY.
        EXPECT_EQ(Press(WUI_ID_OK), 0);
        EXPECT_EQ(isWindowed, !c.fullscreen);
        EXPECT_EQ(bParentalLock, c.lock);
        EXPECT_EQ(dir.read("bprefs.raw"), c.file);
    }
}

TEST_F(Welcome, QuitEndsWithoutSavingAndNothingElseLeaves)
{
    Open(kTwoLanguages);
    for (int id : std::vector<int>{WUI_ID_CANCEL, WUI_ID_LIST, WUI_ID_FULLSCREEN, WUI_ID_LABEL, 9999})
        EXPECT_EQ(Press(id), WUI_STAY) << id;
    EXPECT_EQ(Press(WUI_ID_QUIT), 1);
    // Open was given no preferences, so a file found here could only have been written by the
    // dialog.
    EXPECT_FALSE(dir.exists("bprefs.raw"));
}

TEST_F(Welcome, HelpOpensTheLanguagesDocument)
{
    Open(kTwoLanguages);
    Select(1);
    EXPECT_EQ(Press(WUI_ID_HELP), WUI_STAY);
    // The path comes from HELPFILE in the selected language's section, with its backslashes turned
    // and the game folder put in front. Comparing the whole log also proves that nothing else was
    // opened or shown.
    EXPECT_EQ(Headless_MessageLog(), "open|" + dir.path + "data/help/fr.html\n");
}

TEST_F(Welcome, TheLockNeedsThePasswordToGoOff)
{
    // The lock goes off only for the right password typed into a dialog that could be shown. A
    // cancel and a dialog that fails both keep it on without a message; a wrong password keeps it
    // on and says so.
    struct Case {
        const char* password;   // typed, or null: the player cancels
        const char* passdialog; // "fail": the password dialog cannot be shown
        bool lockAfter;
        bool invalidShown;
    } cases[] = {
        {nullptr, nullptr, true, false},
        {"mivolt", nullptr, false, false},
        {"wrong", nullptr, true, true},
        {"mivolt", "fail", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password ? c.password : "(cancel)");
        // Drops the options and the log of the case before. Otherwise the message from the wrong
        // password would still be found in the case after it.
        Headless_Reset();
        if (c.password) Headless_SetOption("password", c.password);
        if (c.passdialog) Headless_SetOption("passdialog", c.passdialog);
        std::string prefs = Prefs(1, 0, true);
        Open(kTwoLanguages, &prefs);
        ASSERT_TRUE(view.plockChecked);
        ToggleLock();
        // ToggleLock has already unchecked the box, so a refused unlock means that the dialog has
        // to check it again.
        EXPECT_EQ(view.plockChecked, c.lockAfter);
        EXPECT_EQ(Headless_MessageLog().find("Error|Invalid password") != std::string::npos, c.invalidShown);
        EXPECT_EQ(Press(WUI_ID_OK), 0);
        // The saved byte follows the box as the dialog left it, not the player's click.
        EXPECT_EQ(dir.read("bprefs.raw"), Prefs(1, 0, c.lockAfter));
    }
    // Switching the lock on asks nothing.
    Headless_Reset();
    Headless_SetOption("passdialog", "fail");
    Open(kTwoLanguages);
    ToggleLock();
    EXPECT_TRUE(view.plockChecked);
}

struct PassCase {
    const char* ini;        // the DATA section's extra lines
    const char* file;       // plock.txt, or null when there is none
    // Needed for contents with a zero byte: strlen would see 2 of the 5 bytes in "ab\0cd". An
    // empty file is "" with size 0, which differs from a null file.
    size_t fileSize;        // 0: strlen(file)
    std::string typed;
    bool accepted;
};

// GoogleTest finds this through the namespace of PassCase, so the two must stay together.
// PrintToString escapes control characters, which makes a CR or a zero byte visible in a failure
// message.
void PrintTo(const PassCase& c, std::ostream* os)
{
    *os << "plock.txt " << (c.file ? ::testing::PrintToString(std::string(c.file, c.fileSize ? c.fileSize : std::strlen(c.file))) : "(none)")
        << ", ini '" << c.ini << "', typed " << ::testing::PrintToString(c.typed);
}

// Takes the folder and the reset from Welcome, which is already a Test, so only the parameter
// interface is added. Every case runs with a fresh fixture.
class Password : public Welcome, public ::testing::WithParamInterface<PassCase> {};

TEST_P(Password, TheTypedTextMustBeThePassword)
{
    const PassCase& c = GetParam();
    dir.write("Tamzo.ini", std::string("[DATA]\n") + c.ini);
    // Written by size, so that bytes after a zero byte reach the file too.
    if (c.file) dir.write("plock.txt", std::string(c.file, c.fileSize ? c.fileSize : std::strlen(c.file)));
    PasswordView pass;
    ASSERT_EQ(EnterPassProc(&pass, WUI_MSG_INIT, 0), WUI_STAY);
    EXPECT_STREQ(pass.title, "Enter Password.");
    EXPECT_STREQ(pass.label, "Please Enter Password to disable parental lock  :");
    std::snprintf(pass.typed, sizeof pass.typed, "%s", c.typed.c_str());
    int r = EnterPassProc(&pass, WUI_MSG_COMMAND, WUI_ID_OK);
    // Here 1 means accepted and 0 given up, the reverse of DialogProc, where 0 is OK. A wrong
    // password keeps the dialog open.
    EXPECT_EQ(r, c.accepted ? 1 : WUI_STAY);
    EXPECT_EQ(Headless_MessageLog(), c.accepted ? "" : "Error|Invalid password\n");
    // Another try, then Cancel; Escape and the close box do nothing.
    EXPECT_EQ(EnterPassProc(&pass, WUI_MSG_COMMAND, WUI_ID_CANCEL), WUI_STAY);
    EXPECT_EQ(EnterPassProc(&pass, WUI_MSG_COMMAND, WUI_ID_QUIT), 0);
}

// PassCase stores only the pointer from c_str(), so the long strings live at namespace scope and
// outlast the cases that point into them.
const std::string k255(255, 'p');
const std::string k300(300, 'p');
// 257 bytes in all: the line end lies past the 255 that count, and the password is still the 255
// letters.
const std::string k255crlf = k255 + "\r\n";

// A readable plock.txt outranks the ini and the built-in password, even when it is empty. One LF
// or CR LF is dropped from its end, so "secret\n\n" leaves "secret\n" as the password and plain
// "secret" is refused.
INSTANTIATE_TEST_SUITE_P(Cases, Password, ::testing::Values(
    // No plock.txt: the configured password, "mivolt" when the ini does not set one.
    PassCase{"", nullptr, 0, "mivolt", true},
    PassCase{"", nullptr, 0, "mivolt2", false},      // more than the password
    PassCase{"", nullptr, 0, "mivol", false},
    PassCase{"", nullptr, 0, "MIVOLT", false},
    PassCase{"parentalpassword=banana\n", nullptr, 0, "banana", true},
    PassCase{"parentalpassword=banana\n", nullptr, 0, "mivolt", false},
    // plock.txt as stored, but one line end at its end is not part of it.
    PassCase{"", "secret", 0, "secret", true},
    PassCase{"", "secret", 0, "mivolt", false},
    PassCase{"", "secret", 0, "secretx", false},
    PassCase{"", "secret\n", 0, "secret", true},
    PassCase{"", "secret\r\n", 0, "secret", true},
    PassCase{"", "secret\n\n", 0, "secret", false},   // only one line end goes
    PassCase{"", "secret\n\n", 0, "secret\n", true},
    PassCase{"", "secret\r", 0, "secret", false},     // a lone CR is not a line end
    PassCase{"", "two words \n", 0, "two words ", true},
    PassCase{"", "", 0, "", true},                    // an empty file: an empty password
    PassCase{"", "", 0, "anything", false},
    PassCase{"", "\n", 0, "", true},
    PassCase{"", "ab\0cd", 5, "ab", false},           // a zero byte: no text that can be typed unlocks
    PassCase{"", "ab\0cd", 5, "", false},
    PassCase{"", k300.c_str(), 0, k255, true},        // only the first 255 bytes count
    PassCase{"", k255crlf.c_str(), 0, k255, true}));

TEST_F(Welcome, ThePasswordDialogSpeaksThePlayersLanguage)
{
    dir.write("Tamzo.ini", "[FRANCAIS]\nPASSTITLE=Mot de passe\nPASSLABEL=Entrez-le :\nOK=OK\nCANCEL=Annuler\n"
                           "ERROR=Erreur\nBADPASSWORD=Mot de passe incorrect\n");
    // Set before the init message, since that is when the dialog's texts are filled in.
    std::strcpy(gLanguage, "FRANCAIS");
    PasswordView pass;
    ASSERT_EQ(EnterPassProc(&pass, WUI_MSG_INIT, 0), WUI_STAY);
    EXPECT_STREQ(pass.title, "Mot de passe");
    EXPECT_STREQ(pass.label, "Entrez-le :");
    EXPECT_STREQ(pass.okText, "OK");
    EXPECT_STREQ(pass.cancelText, "Annuler");
    std::snprintf(pass.typed, sizeof pass.typed, "%s", "nope");
    EXPECT_EQ(EnterPassProc(&pass, WUI_MSG_COMMAND, WUI_ID_OK), WUI_STAY);
    // The message box takes both its title and its text from the player's language as well.
    EXPECT_EQ(Headless_MessageLog(), "Erreur|Mot de passe incorrect\n");
    std::strcpy(gLanguage, "ENGLISH");
}

TEST_F(Welcome, ReadingPlockTxtFailsSafely)
{
    // A folder in place of the file cannot be read: the configured password applies.
    dir.write("Tamzo.ini", "[DATA]\nparentalpassword=banana\n");
    mkdir(dir.file("plock.txt").c_str(), 0755);
    PasswordView pass;
    EnterPassProc(&pass, WUI_MSG_INIT, 0);
    // The empty text must be refused: a plock.txt that cannot be read is not the same as an empty
    // one, which would make the password empty.
    std::strcpy(pass.typed, "");
    EXPECT_EQ(EnterPassProc(&pass, WUI_MSG_COMMAND, WUI_ID_OK), WUI_STAY);
    std::strcpy(pass.typed, "banana");
    EXPECT_EQ(EnterPassProc(&pass, WUI_MSG_COMMAND, WUI_ID_OK), 1);
}

// The second init has to forget the password read by the first. With the file gone, the built-in
// password is accepted on the same view.
TEST_F(Welcome, PlockTxtIsReadEachTimeTheDialogOpens)
{
    dir.write("Tamzo.ini", "[DATA]\n");
    dir.write("plock.txt", "first");
    PasswordView pass;
    EnterPassProc(&pass, WUI_MSG_INIT, 0);
    std::remove(dir.file("plock.txt").c_str());
    EnterPassProc(&pass, WUI_MSG_INIT, 0);
    std::strcpy(pass.typed, "mivolt");
    EXPECT_EQ(EnterPassProc(&pass, WUI_MSG_COMMAND, WUI_ID_OK), 1);
}

TEST_F(Welcome, ShowWelcomeDialogFollowsTheHeadlessAnswers)
{
    dir.write("Tamzo.ini", kTwoLanguages);
    // Quitting still leaves gLanguage at the language picked, but writes no file. A language that
    // is not in the list changes nothing, and OK then saves position 0.
    struct Case {
        std::vector<std::pair<const char*, const char*>> options;
        bool result;
        const char* language;
        std::string prefs;       // what bprefs.raw holds afterwards ("" = not written)
    } cases[] = {
        {{}, true, "ENGLISH", Prefs(1, 0, false)},
        {{{"welcome", "quit"}, {"lang", "FRANCAIS"}}, false, "FRANCAIS", ""},
        {{{"welcome", "fail"}}, false, "ENGLISH", ""},
        {{{"welcome", "ok"}, {"lang", "FRANCAIS"}, {"fullscreen", "1"}, {"plock", "1"}}, true,
         "FRANCAIS", Prefs(0, 1, true)},
        {{{"lang", "KLINGON"}, {"fullscreen", "0"}}, true, "ENGLISH", Prefs(1, 0, false)},
    };
    for (const Case& c : cases) {
        Headless_Reset();
        std::strcpy(gLanguage, "ENGLISH");
        std::remove(dir.file("bprefs.raw").c_str());
        for (const auto& o : c.options) Headless_SetOption(o.first, o.second);
        // The result is true when the dialog ended with OK, and false when the player quit or it
        // could not be shown.
        EXPECT_EQ(ShowWelcomeDialog(), c.result);
        EXPECT_STREQ(gLanguage, c.language);
        EXPECT_EQ(dir.read("bprefs.raw"), c.prefs);
    }
    // Unlocking through the answers: the password dialog is answered too.
    Headless_Reset();
    // A stored lock with the answer plock=0 unchecks the box, which brings up the password dialog
    // and its own answer.
    dir.write("bprefs.raw", Prefs(1, 0, true));
    Headless_SetOption("plock", "0");
    Headless_SetOption("password", "mivolt");
    EXPECT_TRUE(ShowWelcomeDialog());
    EXPECT_FALSE(bParentalLock);
    Headless_Reset();
    // The run before saved the lock as off, so the locked file has to be planted again.
    dir.write("bprefs.raw", Prefs(1, 0, true));
    Headless_SetOption("plock", "0");
    Headless_SetOption("password", "nope");
    // A wrong password does not stop the game from starting: OK still goes through and only the
    // lock stays on.
    EXPECT_TRUE(ShowWelcomeDialog());
    EXPECT_TRUE(bParentalLock);
}

}  // namespace
