// 8-bit strings and their crossing to and from Qt's Unicode text through code page 1252.

#include <QString>

#include <gtest/gtest.h>

#include <string>

#include "platform/core/AnsiString.h"

namespace {

std::string AllBytes()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += char(b);
    return bytes;
}

QString FromUnits(std::u16string_view units)
{
    return QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size()));
}

// ---------------------------------------------------------------------------------------------
// The string itself

TEST(AnsiStringValue, KeepsEveryByteIncludingZerosAndComparesByContent)
{
    AnsiString withZero("a\0b", 3);
    EXPECT_EQ(withZero.Length(), 3u);
    EXPECT_EQ(withZero[1], '\0');
    EXPECT_EQ(AnsiString(static_cast<const char*>(nullptr)).Length(), 0u);
    EXPECT_TRUE(AnsiString().IsEmpty());
    EXPECT_EQ((AnsiString("ab") + withZero).str(), std::string("aba\0b", 5));
    EXPECT_LT(AnsiString("a"), AnsiString("b"));
    EXPECT_NE(AnsiString("a"), AnsiString("a\0", 2));
}

// ---------------------------------------------------------------------------------------------
// Code page 1252

TEST(CodePage1252, EveryByteSurvivesTheRoundTripInBothModes)
{
    AnsiString bytes(AllBytes());
    for (ControlChars mode : {ControlChars::AsIs, ControlChars::Pictures}) {
        QString text = ToQString(bytes, mode);
        ASSERT_EQ(text.size(), 256);  // one unit a byte: nothing beyond the basic plane
        EXPECT_EQ(FromQString(text, mode), bytes) << int(mode);
    }
}

TEST(CodePage1252, TheHighControlBlockMapsToItsCharactersAndTheUndefinedBytesToC1)
{
    // The code page's own table for 0x80-0x9F; the five bytes it leaves undefined keep their value.
    constexpr char16_t expected[32] = {
        u'€',   0x0081, u'‚', u'ƒ', u'„', u'…', u'†', u'‡', u'ˆ', u'‰', u'Š', u'‹', u'Œ', 0x008D, u'Ž', 0x008F,
        0x0090, u'‘',   u'’', u'“', u'”', u'•', u'–', u'—', u'˜', u'™', u'š', u'›', u'œ', 0x009D, u'ž', u'Ÿ',
    };
    for (int i = 0; i < 32; ++i) {
        AnsiString byte(char(0x80 + i));
        QString text = ToQString(byte);
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), expected[i]) << std::hex << 0x80 + i;
        EXPECT_EQ(FromQString(QString(QChar(expected[i]))), byte) << std::hex << 0x80 + i;
    }
}

TEST(CodePage1252, TheRestOfTheCodePageIsLatin1)
{
    for (int b = 0; b < 256; ++b) {
        if (b >= 0x80 && b < 0xA0) continue;
        EXPECT_EQ(ToQString(AnsiString(char(b)))[0].unicode(), b) << b;
    }
}

TEST(CodePage1252, ACharacterTheCodePageCannotHoldBecomesOneQuestionMark)
{
    struct TCase {
        const char* What;
        std::u16string Text;
        std::string Expected;
    };
    const TCase cases[] = {
        {"a letter beyond Latin-1", u"aĀb", "a?b"},
        {"an ideograph", u"中", "?"},
        {"a control picture when pictures are off", u"\u2401", "?"},
        {"a character beyond the basic plane", u"x\U0001F600y", "x?y"},
        {"two such characters in a row", u"\U0001F600\U0001F601", "??"},
        {"a high surrogate alone", std::u16string{u'a', char16_t(0xD83D), u'b'}, "a?b"},
        {"a high surrogate at the end", std::u16string{u'a', char16_t(0xD83D)}, "a?"},
        {"a low surrogate alone", std::u16string{u'a', char16_t(0xDE00), u'b'}, "a?b"},
    };
    for (const TCase& c : cases) EXPECT_EQ(FromQString(FromUnits(c.Text)).str(), c.Expected) << c.What;
}

TEST(CodePage1252, ControlPicturesStandForTheControlBytesAndOnlyThem)
{
    AnsiString controls(std::string("\x00\x01\x09\x0A\x1F\x7F", 6));
    QString pictures = ToQString(controls, ControlChars::Pictures);
    EXPECT_EQ(pictures, FromUnits(u"\u2400\u2401\u2409\u240A\u241F\u2421"));
    EXPECT_EQ(FromQString(pictures, ControlChars::Pictures), controls);

    // Without pictures the bytes pass unchanged both ways.
    EXPECT_EQ(ToQString(controls), FromUnits(std::u16string{0, 1, 9, 10, 0x1F, 0x7F}));

    // Other characters are untouched by the mode; a real control character read back stays itself.
    EXPECT_EQ(ToQString(AnsiString(" A\x80\xFF"), ControlChars::Pictures), FromUnits(u" A€ÿ"));
    EXPECT_EQ(FromQString(FromUnits(u"\t"), ControlChars::Pictures).str(), "\t");
    // Pictures that stand for no byte (space, the blank symbol) are outside the code page.
    EXPECT_EQ(FromQString(FromUnits(u"\u2420\u2422"), ControlChars::Pictures).str(), "??");
}

}  // namespace
