// The desktop program's helpers that need no display: send-keys notation, shell addresses and
// copies, date formats, text positions, key codes, the covering of panels and captions.

#include <unistd.h>

#include <gtest/gtest.h>

#include <QLocale>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "qt/captions.h"
#include "qt/environment.h"
#include "qt/key_codes.h"
#include "qt/movie_background.h"
#include "qt/occlusion.h"
#include "qt/send_keys.h"
#include "qt/services.h"
#include "qt/text_positions.h"

namespace pv::qt {
namespace {

// Each case pairs send-keys notation with the steps it must yield. Runs of plain characters gather
// into one Text step, while each named key or chord is its own Keys step. Braces with a count
// repeat a key ("{tab 3}" gives three Tabs, and names are accepted in lower case). A modifier
// before parentheses applies to each character inside ("+(ab)" gives shift+a and shift+b). Braced
// specials become literal text ("{{}{}}{+}" gives "{}+"), and "^V" gives ctrl+v in lower case.
TEST(SendKeys, NotationToKeyStrokes) {
    using K = KeyStep::Kind;
    struct Case {
        std::string keys;
        std::vector<KeyStep> steps;
    };
    const Case cases[] = {
        {"{TAB}", {{K::Keys, "Tab"}}},
        {"^v", {{K::Keys, "ctrl+v"}}},
        {"{F1}", {{K::Keys, "F1"}}},
        {"{ENTER}", {{K::Keys, "Return"}}},
        {"~", {{K::Keys, "Return"}}},
        {"{tab 3}", {{K::Keys, "Tab"}, {K::Keys, "Tab"}, {K::Keys, "Tab"}}},
        {"ab{TAB}c", {{K::Text, "ab"}, {K::Keys, "Tab"}, {K::Text, "c"}}},
        {"+(ab)", {{K::Keys, "shift+a"}, {K::Keys, "shift+b"}}},
        {"^%{DEL}", {{K::Keys, "ctrl+alt+Delete"}}},
        {"{{}{}}{+}", {{K::Text, "{}+"}}},
        {"^V", {{K::Keys, "ctrl+v"}}},
        // Nothing rather than something else than was meant.
        {"{NOSUCHKEY}", {}},
        {"{TAB", {}},
        {"^", {}},
        {"(ab", {}},
        {"", {}},
    };
    // Streaming the notation after the check names the failing case in the test output.
    for (const Case& c : cases) EXPECT_EQ(parseSendKeys(c.keys), c.steps) << c.keys;
}

TEST(Shell, AddressesAsTheShellOpensThem) {
    struct Case {
        std::string target;
        std::string url;
    };
    const Case cases[] = {
        {"www.example/partvane/update", "http://www.example/partvane/update"},
        {"www.example-fasteners.example", "http://www.example-fasteners.example"},
        {"www.example.com:8080/x", "http://www.example.com:8080/x"},
        {"https://example.com/a?b=c", "https://example.com/a?b=c"},
        {"/opt/cat/resources/krenq.xls", "file:///opt/cat/resources/krenq.xls"},
        {"/opt/my cat/partvane.hlp", "file:///opt/my%20cat/partvane.hlp"},
        {"mailto:sales@example.com?subject=Enquiry from Partvane",
         "mailto:sales@example.com?subject=Enquiry%20from%20Partvane"},
        {"MAILTO:a@b.example?subject=Feedback on Partvane",
         "mailto:a@b.example?subject=Feedback%20on%20Partvane"},
    };
    for (const Case& c : cases) {
        // FullyEncoded keeps %20 in the compared string; the default form would show the decoded
        // space.
        EXPECT_EQ(shellUrl(c.target).toString(QUrl::FullyEncoded).toStdString(), c.url) << c.target;
    }
}

TEST(Shell, OpensWhatItIsGivenAndNothingForNothing) {
    std::vector<QUrl> opened;
    // The callback stands in for the desktop's opener and records every URL the shell passes on;
    // returning true reports it opened.
    DesktopShell shell([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    // An empty target must reach the opener not at all, so exactly one URL is recorded below.
    shell.open("", "", 3);
    shell.open("www.example", "", 3);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("http://www.example"));
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Shell, EachCopyIsFreshWritableAndGoesWithTheShell) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps runs of this test in parallel from sharing a folder.
    const fs::path dir = fs::temp_directory_path() / ("pv-copy-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path original = dir / "krenq.xls";
    // The explicit length keeps the bytes after the embedded NUL; built from the literal alone,
    // the string would end at the NUL.
    const std::string bytes("sheet\0\xd0\xcf rows", 12);
    std::ofstream(original, std::ios::binary) << bytes;
    // The original is left readable by all but writable by none, so the append into the copy below
    // shows the copy gets write rights of its own.
    fs::permissions(original, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    std::string first, second;
    {
        DesktopShell shell([](const QUrl&) { return true; });
        first = shell.freshCopy(original.string());
        second = shell.freshCopy(original.string());
        ASSERT_FALSE(first.empty());
        // Two copies of the same file must sit in different folders yet keep the original file
        // name.
        EXPECT_NE(fs::path(first).parent_path(), fs::path(second).parent_path()) << "a folder of its own";
        EXPECT_EQ(fs::path(first).filename(), "krenq.xls");
        EXPECT_EQ(bytesOf(first), bytes);
        // The user saves into the copy; the original and the next copy never see it.
        std::ofstream(first, std::ios::binary | std::ios::app) << "saved rows";
        // A copy taken after the user wrote into the first one still holds only the original
        // bytes, as does the original itself.
        EXPECT_EQ(bytesOf(shell.freshCopy(original.string())), bytes);
        EXPECT_EQ(bytesOf(original), bytes);
        // A source that does not exist yields an empty path rather than a copy.
        EXPECT_EQ(shell.freshCopy((dir / "missing.xls").string()), "");
    }
    // The shell's copy folders are gone once the shell goes out of scope at the closing brace
    // above.
    EXPECT_FALSE(fs::exists(fs::path(first).parent_path()));
    EXPECT_FALSE(fs::exists(fs::path(second).parent_path()));
    // Gives the owner full rights on the original again before the test folder is removed.
    fs::permissions(original, fs::perms::owner_all);
    fs::remove_all(dir);
}

TEST(Clipboard, TableCellsAreTextAndEscaped) {
    // Two rows of three cells. The same sdnum attribute on all six cells is counted below, "1/4"
    // must arrive as typed, and "&" and "<>" must be escaped as entities.
    const QString html = htmlTable({{"10", "1/4", "=A1 & <b>"}, {"", "M6", "Nut"}});
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), 2);
    EXPECT_EQ(html.count(QStringLiteral("<td sdnum=\"1033;0;@\"")), 6);
    EXPECT_TRUE(html.contains(QStringLiteral(">1/4</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">=A1 &amp; &lt;b&gt;</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("\"></td>")));  // the empty cell stays a cell
}

// Each pair is the Qt pattern and what corePattern makes of it. A leading weekday field is dropped
// with the ", " or " " after it. Quoted literals lose their quotes, and pattern letters inside
// them are dropped so they cannot be read as fields: "'de'" becomes "e".
TEST(UserSettings, DateFormatsInTheCoresLetters) {
    const std::pair<const char*, const char*> cases[] = {
        {"dd/MM/yyyy", "dd/MM/yyyy"},
        {"M/d/yy", "M/d/yy"},
        {"dddd, d MMMM yyyy", "d MMMM yyyy"},
        {"dddd d MMMM yyyy", "d MMMM yyyy"},
        {"d. MMMM yyyy", "d. MMMM yyyy"},
        {"yyyy-MM-dd", "yyyy-MM-dd"},
        {"d 'de' MMMM 'de' yyyy", "d e MMMM e yyyy"},  // pattern letters in quotes would be fields
        {"dd.MM.yy", "dd.MM.yy"},
    };
    for (const auto& [qt, core] : cases) EXPECT_EQ(corePattern(QString::fromLatin1(qt)), core) << qt;
}

TEST(UserSettings, FromALocale) {
    // Month arrays are zero-based: monthNames[2] is the third month, and monthAbbreviations[11]
    // below is the twelfth.
    const UserSettings german = userSettingsFrom(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.numbers.decimalSeparator, ",");
    EXPECT_EQ(german.numbers.groupingSeparator, ".");
    EXPECT_EQ(german.monthNames[2], "M\u00E4rz");
    const UserSettings us = userSettingsFrom(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.shortDatePattern, "M/d/yy");
    EXPECT_EQ(us.monthAbbreviations[11], "Dec");
}

// Positions count characters, not bytes. With the flag set, each CR LF pair in the model is one
// newline on screen. Tracing the model "ab\r\ncd\r\né": model 2 (the CR) and 3 (the LF) both map
// to display 2, and model 4 ('c') maps to 3. The other way, display 2 maps back to the CR at model
// 2, and display 3 to model 4.
TEST(TextPositions, CrLfIsOneLineBreakOnScreen) {
    const std::string model = "ab\r\ncd\r\n\u00E9";
    EXPECT_EQ(displayText(model, true), QStringLiteral("ab\ncd\n\u00E9"));
    EXPECT_EQ(modelText(QStringLiteral("ab\ncd"), true), "ab\r\ncd");
    EXPECT_EQ(modelText(QStringLiteral("ab\ncd"), false), "ab\ncd");
    // model characters: a b CR LF c d CR LF e-acute
    const std::pair<int, int> modelToDisplay[] = {{0, 0}, {2, 2}, {3, 2}, {4, 3}, {6, 5}, {8, 6}, {9, 7}};
    for (const auto& [m, d] : modelToDisplay) EXPECT_EQ(displayPosition(model, m, true), d) << m;
    const std::pair<int, int> displayToModel[] = {{0, 0}, {2, 2}, {3, 4}, {5, 6}, {6, 8}, {7, 9}};
    for (const auto& [d, m] : displayToModel) EXPECT_EQ(modelPosition(model, d, true), m) << d;
    // Characters beyond 16 bits take two units on screen.
    const std::string wide = "x\U0001F600y";
    EXPECT_EQ(displayPosition(wide, 2, false), 3);
    EXPECT_EQ(modelPosition(wide, 3, false), 2);
}

TEST(KeyCodes, ClassicCodes) {
    // The same Qt key gives different codes with the keypad flag: Key_5 is 53 on the main row and
    // 101 on the keypad. Return and keypad Enter share 13, and a key with no classic code, such as
    // Key_Launch0, gives 0.
    const std::tuple<int, bool, int> cases[] = {
        {Qt::Key_F1, false, 112},    {Qt::Key_F2, false, 113},      {Qt::Key_Return, false, 13},
        {Qt::Key_Enter, true, 13},   {Qt::Key_A, false, 65},        {Qt::Key_5, false, 53},
        {Qt::Key_5, true, 101},      {Qt::Key_Plus, true, 107},     {Qt::Key_Minus, false, 189},
        {Qt::Key_Delete, false, 46}, {Qt::Key_Backspace, false, 8}, {Qt::Key_Launch0, false, 0},
    };
    for (const auto& [key, keypad, code] : cases) EXPECT_EQ(classicKeyCode(key, keypad), code) << key;
}

// visibleParts returns one region per layer in input order, with later layers lying on top. In
// these Layer values the third field is false for the control and true for the panels, and the
// last field is the layer's shape.
TEST(Covering, HigherShownPanelsHideWhatLiesBeneath) {
    const QRect box(0, 0, 100, 100);
    Layer control{QRect(10, 10, 20, 20), true, false, QRegion(QRect(10, 10, 20, 20))};
    Layer lowerPanel{box, true, true, QRegion(box)};
    Layer cover{QRect(0, 0, 100, 15), true, true, QRegion(QRect(0, 0, 100, 15))};
    Layer hiddenCover{box, false, true, QRegion(box)};

    // Beneath a hidden panel, or above a panel, a control shows whole.
    std::vector<QRegion> parts = visibleParts({lowerPanel, control, hiddenCover});
    EXPECT_EQ(parts[1], QRegion(control.rect));
    EXPECT_EQ(parts[0], QRegion(box));
    // A shown panel above takes away what it covers, from the control and the panel beneath.
    parts = visibleParts({lowerPanel, control, cover});
    // The cover fills y 0 to 15, so the control, at 10 to 30 on both axes, keeps the strip from y
    // 15 down: 20 wide and 15 high.
    EXPECT_EQ(parts[1], QRegion(QRect(10, 15, 20, 15)));
    EXPECT_EQ(parts[0], QRegion(box).subtracted(QRegion(cover.rect)));
    EXPECT_EQ(parts[2], QRegion(cover.rect));
    // Covered whole: nothing left, so the control is hidden.
    hiddenCover.shown = true;
    parts = visibleParts({control, hiddenCover});
    // The now-shown full-box panel lies above the control and leaves none of it.
    EXPECT_TRUE(parts[0].isEmpty());
    // A hidden layer shows nothing, and a control covers nothing.
    control.shown = false;
    // A hidden control shows nothing; the shown control in the next check still leaves the whole
    // panel beneath it.
    parts = visibleParts({lowerPanel, control});
    EXPECT_TRUE(parts[1].isEmpty());
    control.shown = true;
    parts = visibleParts({lowerPanel, control});
    EXPECT_EQ(parts[0], QRegion(box));
}

// "&&" shows one ampersand, and a single "&" is dropped and marks the next character as the access
// key. When several characters are marked, the first wins ("&a &b" gives 'a'). A trailing "&" is
// dropped with no key, and "&&&x" shows "&x" with key 'x'.
TEST(Captions, AmpersandsAsTheClassicControlsShowThem) {
    struct Case {
        const char* caption;
        const char* shown;
        char accessKey;  // 0: none
    };
    const Case cases[] = {
        {"A.W.G or B && S", "A.W.G or B & S", 0},
        {"&File", "File", 'F'},
        {"Save &as && quit", "Save as & quit", 'a'},
        {"&&&x", "&x", 'x'},
        {"end &", "end ", 0},
        {"&a &b", "a b", 'a'},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        const ShownCaption shown = shownCaption(QString::fromUtf8(c.caption));
        EXPECT_EQ(shown.text, QString::fromUtf8(c.shown)) << c.caption;
        // A case with no access key expects a null QChar.
        EXPECT_EQ(shown.accessKey, c.accessKey ? QChar(QLatin1Char(c.accessKey)) : QChar()) << c.caption;
    }
}

TEST(MovieBackground, TheColourTheMovieAsksFor) {
    // movieBackground reads the movie from a file, and movieBackgroundOf parses bytes already in
    // memory; both give the colour or nothing.
    EXPECT_EQ(movieBackground(QStringLiteral(PV_DEMO_DIR "/resources/back.swf")), QColor(0x1f, 0x3a, 0x5f));
    // An uncompressed movie: a stage rectangle of 1-bit fields, rate, count, then the colour tag.
    const QByteArray plain = QByteArray("FWS\x08\x15\x00\x00\x00", 8) +
                             QByteArray("\x08\x00\x00\x0c\x01\x00", 6) +
                             QByteArray("\x43\x02\x10\x20\x30", 5);
    EXPECT_EQ(movieBackgroundOf(plain), QColor(0x10, 0x20, 0x30));
    // An empty buffer, a compressed header over garbage, the plain movie cut short and a short
    // header must each give nullopt, never a wrong colour.
    for (const QByteArray& broken : {QByteArray(), QByteArray("CWS\x08\xff\xff\x00\x00garbage"),
                                     plain.left(15), QByteArray("FWS\x08\x0b\x00\x00\x00\x08\x00\x0c", 11)}) {
        EXPECT_EQ(movieBackgroundOf(broken), std::nullopt);
    }
    // A file that cannot be read also gives nullopt.
    EXPECT_EQ(movieBackground(QStringLiteral("/nonexistent/back.swf")), std::nullopt);
}

}  // namespace
}  // namespace pv::qt
