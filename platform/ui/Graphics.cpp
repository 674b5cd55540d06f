/*
 * Turns the colours and fonts that layouts name into Qt's QColor and QFont. The tables pair
 * identifiers with values, and TFont::RegisterProperties hands two of them to the property table
 * along with the setters. Each TFont setter stores its value and then reports through OnChange.
 * ToQFont builds the Qt font afresh from the fields at each call, so there is no cached font to
 * keep in step.
 */
#include "platform/ui/Graphics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>

#include <cstdlib>
#include <utility>

DEFINE_CLASS(TFont)

const TIdent ColorIdents[8] = {
    {"clBlack", clBlack},
    {"clWhite", clWhite},
    {"clBtnFace", clBtnFace},
    {"clWindow", clWindow},
    {"clWindowText", clWindowText},
    {"clBtnShadow", clBtnShadow},
    {"clBtnHighlight", clBtnHighlight},
    {"clBtnText", clBtnText},
};
const TIdent CursorIdents[5] = {
    {"crDefault", crDefault}, {"crArrow", crArrow},         {"crCross", crCross},
    {"crIBeam", crIBeam},     {"crHandPoint", crHandPoint},
};
const TIdent CharsetIdents[2] = {{"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET}};

QColor ToQColor(TColor color)
{
    // Red sits in the lowest byte: 0x000080FF gives red 255, green 128 and blue 0. A high byte
    // other than 0x80 is ignored.
    auto bits = static_cast<std::uint32_t>(color);
    if ((bits & 0xFF000000u) != 0x80000000u)
        return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
    // Fetched at each call, so a change of the desktop's palette shows in the next conversion.
    QPalette palette = QApplication::palette();
    switch (color) {
    case clBtnFace: return palette.color(QPalette::Button);
    case clWindow: return palette.color(QPalette::Base);
    case clWindowText: return palette.color(QPalette::WindowText);
    case clBtnShadow: return palette.color(QPalette::Dark);
    case clBtnHighlight: return palette.color(QPalette::Light);
    case clBtnText: return palette.color(QPalette::ButtonText);
    // System colours without a case of their own come out as the window background.
    default: return palette.color(QPalette::Window);
    }
}

void TFont::RegisterProperties(TPropertyTable& table)
{
    TProperties<TFont>(table)
        .Enum("Charset", &TFont::SetCharset, CharsetIdents, CharsetRange)
        .Enum("Color", &TFont::SetColor, ColorIdents, ColorRange)
        .Integer("Height", &TFont::SetHeight, FontHeightRange)
        .String("Name", &TFont::SetName)
        .Set("Style", &TFont::SetStyle);
}

void TFont::SetCharset(TFontCharset value)
{
    FCharset = value;
    Changed();
}
void TFont::SetColor(TColor value)
{
    FColor = value;
    Changed();
}
void TFont::SetHeight(Integer value)
{
    FHeight = value;
    Changed();
}
void TFont::SetName(const AnsiString& value)
{
    FName = value;
    Changed();
}
void TFont::SetStyle(TFontStyles value)
{
    FStyle = value;
    Changed();
}

// Writes the fields directly instead of through the setters, so that OnChange runs once and not
// five times. The target keeps its own OnChange.
void TFont::Assign(const TFont& source)
{
    FCharset = source.FCharset;
    FColor = source.FColor;
    FHeight = source.FHeight;
    FName = source.FName;
    FStyle = source.FStyle;
    Changed();
}

bool TFont::SameAs(const TFont& other) const
{
    return FCharset == other.FCharset && FColor == other.FColor && FHeight == other.FHeight && FName == other.FName &&
           FStyle == other.FStyle;
}

void TFont::Changed()
{
    if (OnChange) OnChange();
}

QFont TFont::ToQFont() const
{
    // Where the named typeface is missing, a sans-serif of like width takes its place, so that
    // captions fit the controls that the layouts size for it.
    static const bool substituted = [] {
        QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans Narrow", "Liberation Sans", "DejaVu Sans"});
        return true;
    }();
    (void)substituted;
    QFont font(ToQString(FName));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(FStyle.Contains(TFontStyle::fsBold));
    font.setItalic(FStyle.Contains(TFontStyle::fsItalic));
    font.setUnderline(FStyle.Contains(TFontStyle::fsUnderline));
    font.setStrikeOut(FStyle.Contains(TFontStyle::fsStrikeOut));
    // Qt takes only pixel sizes above zero, so a height of 0 becomes 1. The default of -11 gives
    // 11.
    int pixels = std::max(1, std::abs(FHeight));
    font.setPixelSize(pixels);
    if (FHeight > 0) {
        // A positive height is the whole cell: take the internal leading off it.
        QFontMetrics metrics(font);
        // The metrics are those of the font at full size. If a height of 16 measures 19, the
        // leading is 3 and the size becomes 13; a result that is not positive leaves the first
        // size in place.
        int leading = metrics.height() - pixels;
        if (leading > 0 && pixels - leading > 0) font.setPixelSize(pixels - leading);
    }
    return font;
}
