// Tool helpers: the exchange file's place and the UTF-8 conversions.
#include "exchange/JwwTool.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/FileSystem.h"
#include "tests/support/CaseNames.h"

namespace {

TEST(ToolPaths, ExchangeFileLiesBesideThisExecutable) {
  const std::u16string dir = jwwgaibu::ExecutableDirectory();
  ASSERT_FALSE(dir.empty());
#ifdef _WIN32
  EXPECT_TRUE(dir.back() == u'\\' || dir.back() == u'/');
#else
  EXPECT_EQ(dir.back(), u'/');
#endif
  // The directory holds this very program, under the name it was started by.
  const std::u16string self = platform::ExecutablePath();
  // A name must follow the directory, so equal lengths fail here before the searches below start
  // at dir.size().
  ASSERT_GT(self.size(), dir.size());
  EXPECT_EQ(self.substr(0, dir.size()), dir);
  // No separator after the prefix means dir is the program's immediate folder, not one further up.
  EXPECT_EQ(self.find_first_of(u"/\\", dir.size()), std::u16string::npos);
  // Searching from dir.size() keeps a parent folder of the same name from satisfying this.
  EXPECT_NE(self.find(u"exchange_tests", dir.size()), std::u16string::npos);
  EXPECT_TRUE(platform::FileExists(self));
  EXPECT_EQ(jwwgaibu::ExchangeFilePath(), dir + u"JWC_TEMP.TXT");
}

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
  *os << c.name;
}

class FromUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(FromUtf8Test, Decodes) {
  EXPECT_EQ(jwwgaibu::FromUtf8(GetParam().utf8), GetParam().utf16);
}

// Malformed input gives one U+FFFD for each longest run that could still begin a character. E2 82
// is a valid start cut short, so it gives one. ED allows only 80 to 9F next, so in ED A0 80 each
// byte fails alone and gives three.
INSTANTIATE_TEST_SUITE_P(
    Cases, FromUtf8Test,
    testing::Values(Utf8Case{"Empty", "", u""},
                    Utf8Case{"Japanese", "\xEF\xBC\x92\xE7\x82\xB9\xE9\x96\x93\xE7\xB7\x9A",
                             u"２点間線"},
                    Utf8Case{"FourBytesToPair", "a\xF0\x9F\x98\x80z", u"a\U0001F600z"},
                    Utf8Case{"ByteOrderMarkKept", "\xEF\xBB\xBFx", u"\uFEFFx"},
                    Utf8Case{"StrayContinuation", "a\x80z", u"a\uFFFDz"},
                    Utf8Case{"TruncatedBeforeAscii", "\xE2\x82z", u"\uFFFDz"},
                    Utf8Case{"TruncatedAtEnd", "z\xF0\x9F\x98", u"z\uFFFD"},
                    Utf8Case{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                    Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"PastLastCodePoint", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"InvalidLead", "\xFF", u"\uFFFD"}),
    testcases::OwnName());

TEST(ToUtf8, EncodesPairsAndReplacesLoneSurrogates) {
  EXPECT_EQ(jwwgaibu::ToUtf8(u"２点間線"), "\xEF\xBC\x92\xE7\x82\xB9\xE9\x96\x93\xE7\xB7\x9A");
  EXPECT_EQ(jwwgaibu::ToUtf8(u"a\U0001F600z"), "a\xF0\x9F\x98\x80z");
  const std::u16string lone = {u'a', 0xD800, u'b', 0xDC00};
  // The literal is split before b because b is a hex digit and would be read into the \xBD escape.
  EXPECT_EQ(jwwgaibu::ToUtf8(lone),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  // A high surrogate in last place has no following unit to pair with.
  const std::u16string highAtEnd = {u'x', 0xDBFF};
  EXPECT_EQ(jwwgaibu::ToUtf8(highAtEnd), "x\xEF\xBF\xBD");
}

// Holds for well-formed text only: a lone surrogate would come back as U+FFFD. U+20BB7 covers the
// pair D842 DFB7, four bytes in UTF-8.
TEST(ToUtf8, RoundTripsWellFormedText) {
  const std::u16string text = u"hp1 0 0 C:\\jww\\ｶﾀｶﾅ ～① \U00020BB7";
  EXPECT_EQ(jwwgaibu::FromUtf8(jwwgaibu::ToUtf8(text)), text);
}

}  // namespace
