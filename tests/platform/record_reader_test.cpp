/*
 * Tests RecordReader, which splits a named text into fields at commas and line ends and reads them
 * as strings, booleans or range-checked integers, counting fields and lines. Each failed read
 * reports the file name, the field number, its line, what was expected and what was found.
 * RecordReader::open and readWholeFile read real files. open decodes the bytes, while
 * readWholeFile returns them unchanged and reports a missing path or a folder.
 */
#include "platform/record_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace pv {
namespace {

// Reads fields as strings until the reader reports the end; each case expects every read to
// succeed.
std::vector<std::string> allStrings(const std::string& text) {
    RecordReader reader("test.txt", text);
    std::vector<std::string> fields;
    while (!reader.atEnd()) fields.push_back(reader.readString().value());
    return fields;
}

using Fields = std::vector<std::string>;

TEST(RecordReader, SplitsFieldsAtCommasAndLineEnds) {
    struct Case {
        std::string text;
        Fields fields;
    };
    // CRLF, LF and a lone CR all end a field, and a final line end adds no empty field. Whitespace
    // outside quotes is trimmed. Quotes keep commas and spaces, anything after a closing quote is
    // dropped up to the next comma or line end, and an unclosed quote runs to the end of its line.
    const Case cases[] = {
        {"one\r\ntwo\nthree", {"one", "two", "three"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"a,b\n", {"a", "b"}},
        {"  \tlead, trail  \n", {"lead", "trail"}},
        {"first\n\nthird\n", {"first", "", "third"}},  // an empty line is one empty field
        {"a,\nb", {"a", "", "b"}},
        {"Smith, John\n", {"Smith", "John"}},  // an unquoted comma splits the text
        {"\"Smith, John\"\n", {"Smith, John"}},
        {"  \"  padded  \"  \n", {"  padded  "}},
        {"\"quoted\" ignored tail,next\n", {"quoted", "next"}},
        {"\"quoted\"junk\r\nnext", {"quoted", "next"}},
        {"\"unclosed, to the line end\nnext", {"unclosed, to the line end", "next"}},
        {"\"\",x", {"", "x"}},
        {"old\rmac\r", {"old", "mac"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(allStrings(c.text), c.fields) << c.text;
}

TEST(RecordReader, ReadsBooleansAndRangeCheckedIntegers) {
    // Booleans are #TRUE# or #FALSE# in any case. Integers are trimmed, may carry a leading +, and
    // must fall inside the inclusive range. Six reads mean fieldsRead is 6.
    RecordReader reader("krf.ini", "#TRUE#\n#false#\n 42 \n-32768\n+7,0\n");
    EXPECT_TRUE(reader.readBool().value());
    EXPECT_FALSE(reader.readBool().value());
    EXPECT_EQ(reader.readInt(0, 500).value(), 42);
    EXPECT_EQ(reader.readInt(-32768, 32767).value(), -32768);
    EXPECT_EQ(reader.readInt(0, 10).value(), 7);
    EXPECT_EQ(reader.readInt(0, 0).value(), 0);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.fieldsRead(), 6);
}

TEST(RecordReader, ErrorsNameTheFileFieldLineAndWhatWasExpected) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"#TRUE#\nwww\nabc\n",
         "krf.ini: field 3 (line 3): expected a whole number from 0 to 500, found \"abc\""},
        {"#TRUE#\nwww\n501\n",
         "krf.ini: field 3 (line 3): expected a whole number from 0 to 500, found \"501\""},
        {"#TRUE#\nwww\n99999999999999999999\n",
         "krf.ini: field 3 (line 3): expected a whole number from 0 to 500, found \"99999999999999999999\""},
        {"#TRUE#\nwww\n\n",
         "krf.ini: field 3 (line 3): expected a whole number from 0 to 500, found an empty field"},
        {"#TRUE#\nwww\n1.5\n",
         "krf.ini: field 3 (line 3): expected a whole number from 0 to 500, found \"1.5\""},
        {"#TRUE#\nwww\n",
         "krf.ini: field 3 (line 3): expected a whole number from 0 to 500, found the end of the file"},
        {"#TRUE#,www",
         "krf.ini: field 3 (line 1): expected a whole number from 0 to 500, found the end of the file"},
    };
    for (const Case& c : cases) {
        RecordReader reader("krf.ini", c.text);
        ASSERT_TRUE(reader.readBool());
        ASSERT_TRUE(reader.readString());
        const Result<int> n = reader.readInt(0, 500);
        ASSERT_FALSE(n) << c.text;
        EXPECT_EQ(n.error().message(), c.message);
    }

    // A quoted #TRUE# and a bare TRUE are both refused. A given description replaces the default
    // expectation text, though booleans still list the two accepted forms.
    RecordReader reader("a.ini", "x,\"#TRUE#\",TRUE\n");
    ASSERT_TRUE(reader.readString());
    EXPECT_EQ(
        reader.readBool("the movie form switch").error().message(),
        "a.ini: field 2 (line 1): expected the movie form switch (#TRUE# or #FALSE#), found \"#TRUE#\"");
    EXPECT_EQ(reader.readBool().error().message(),
              "a.ini: field 3 (line 1): expected #TRUE# or #FALSE#, found \"TRUE\"");
    // Reading past the last field reports the end of the file, with the line counted after the
    // final line end.
    EXPECT_EQ(reader.readString("the release version").error().message(),
              "a.ini: field 4 (line 2): expected the release version, found the end of the file");
}

TEST(RecordReader, LongFoundTextIsCutShort) {
    RecordReader reader("f", std::string(60, 'x'));
    // Found text longer than 40 characters is shown as its first 40 followed by "...".
    EXPECT_EQ(reader.readInt(0, 1).error().found, "\"" + std::string(40, 'x') + "...\"");
}

class WholeFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder is named by process id and test name, so parallel runs and separate tests
        // never share files.
        dir_ = std::filesystem::temp_directory_path() /
               ("pv_reader_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // folder.ini is made as a directory so the open test meets a folder where a file is
        // expected.
        std::filesystem::create_directories(dir_ / "folder.ini");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(WholeFile, ReadsBytesAndDecodesOnOpen) {
    {
        std::ofstream out(dir_ / "latin.txt", std::ios::binary);
        // Written in binary, so the byte A9 and the CRLF reach the file unchanged.
        out << "\"Grip\xA9\"\r\n";
    }
    auto reader = RecordReader::open((dir_ / "latin.txt").string());
    ASSERT_TRUE(reader);
    // open decodes the single byte A9 into the two-byte UTF-8 C2 A9, while readWholeFile still
    // returns the raw byte.
    EXPECT_EQ(reader->readString().value(), "Grip\xC2\xA9");
    EXPECT_EQ(readWholeFile((dir_ / "latin.txt").string()).value(), "\"Grip\xA9\"\r\n");
}

TEST_F(WholeFile, ReportsAMissingFileOrAFolder) {
    const std::string missing = (dir_ / "missing.ini").string();
    EXPECT_EQ(readWholeFile(missing).error().message(),
              missing + ": expected a file, found nothing at that path");
    const std::string folder = (dir_ / "folder.ini").string();
    EXPECT_EQ(RecordReader::open(folder).error().message(), folder + ": expected a file, found a folder");
}

}  // namespace
}  // namespace pv
