#pragma once
// Colours, fonts and pointers as the layouts name them, and their Qt counterparts.

#include <QColor>
#include <QFont>

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Properties.h"

// A colour: 0x00BBGGRR, or one of the desktop's system colours (high byte 0x80, low byte the
// colour's number), which take their value from the desktop's palette when used.
using TColor = Integer;
constexpr TColor clBlack = 0x000000, clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = TColor(0x8000000F), clWindow = TColor(0x80000005), clWindowText = TColor(0x80000008),
                 clBtnShadow = TColor(0x80000010), clBtnHighlight = TColor(0x80000014), clBtnText = TColor(0x80000012);
extern const TIdent ColorIdents[8];
// A layout may write any colour as its 32-bit word.
inline constexpr TRange ColorRange = WordRange;
QColor ToQColor(TColor color);
// The pointer shown over a control. crDefault is the usual one for the control's kind.
using TCursor = Integer;
constexpr TCursor crDefault = 0, crArrow = -2, crCross = -3, crIBeam = -4, crHandPoint = -21;
extern const TIdent CursorIdents[5];
// Pointers are numbered in 16 bits, the built-in ones below zero.
inline constexpr TRange CursorRange{-32768, 32767};

ENUMERATION(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut);
using TFontStyles = TSet<TFontStyle>;

using TFontCharset = Integer;
constexpr TFontCharset ANSI_CHARSET = 0, DEFAULT_CHARSET = 1;
extern const TIdent CharsetIdents[2];
// A character set is numbered in a byte.
inline constexpr TRange CharsetRange{0, 255};

// Font heights in pixels, either sign, that text can be drawn in: far above any screen's height,
// and clear of the integer limits where taking the magnitude would overflow.
inline constexpr TRange FontHeightRange{-4096, 4096};

class TFont : public TPersistent {
    DECLARE_CLASS(TFont, TPersistent)
public:
    static void RegisterProperties(TPropertyTable& table);

    TFontCharset Charset() const { return FCharset; }
    TColor Color() const { return FColor; }
    // Negative: the height of the characters in pixels; positive: the height of the character
    // cell, internal leading included.
    Integer Height() const { return FHeight; }
    const AnsiString& Name() const { return FName; }
    TFontStyles Style() const { return FStyle; }

    void SetCharset(TFontCharset value);
    void SetColor(TColor value);
    void SetHeight(Integer value);
    void SetName(const AnsiString& value);
    void SetStyle(TFontStyles value);

    void Assign(const TFont& source);
    QFont ToQFont() const;

    // The same typeface, size, style, colour and character set.
    bool SameAs(const TFont& other) const;

    // Called after every change, so that the control using the font shows it.
    std::function<void()> OnChange;

private:
    void Changed();

    TFontCharset FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    Integer FHeight = -11;
    AnsiString FName = "MS Sans Serif";
    TFontStyles FStyle;
};
