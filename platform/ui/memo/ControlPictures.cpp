#include "platform/ui/memo/ControlPictures.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace {

constexpr int ReadableSize = 16;
// Marks a place kept for a picture, with the size that it is drawn at.
constexpr int PictureSizeProperty = QTextFormat::UserProperty + 0x2400;
// The picture that stands for the width of them all: each is as wide as its face's square.
constexpr QChar Widest(0x240D);

// The characters from `start` of the text that are all pictures or all not.
qsizetype RunLength(const QString& text, qsizetype start)
{
    const bool picture = IsPicture(text[start]);
    qsizetype end = start + 1;
    while (end < text.size() && IsPicture(text[end]) == picture) ++end;
    return end - start;
}

// The format given, made a picture's place or made plain text.
QTextCharFormat Sized(QTextCharFormat format, bool picture, const QTextCharFormat& pictureFormat)
{
    if (picture && !pictureFormat.isEmpty()) format.merge(pictureFormat);
    else format = TextFormat(format);
    return format;
}

QFont ReadableFont(QFont font)
{
    font.setPixelSize(ReadableSize);
    return font;
}

}  // namespace

bool IsPicture(QChar c) { return c.unicode() >= 0x2400 && c.unicode() <= 0x2421; }

// The text's own face and size measure the line, so that it is as tall as any other; the place is
// widened by letter spacing to the readable picture's width, and drawn in no colour.
QTextCharFormat PictureFormat(const QTextDocument& document)
{
    QTextCharFormat format;
    const QFont font = document.defaultFont();
    if (QFontInfo(font).pixelSize() >= ReadableSize) return format;
    const qreal widening =
        QFontMetricsF(ReadableFont(font)).horizontalAdvance(Widest) - QFontMetricsF(font).horizontalAdvance(Widest);
    format.setForeground(QColor(Qt::transparent));
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(std::max<qreal>(0, widening));
    format.setProperty(PictureSizeProperty, ReadableSize);
    return format;
}

void InsertShowingPictures(QTextCursor& cursor, const QString& text)
{
    const QTextCharFormat none;
    // Text without pictures is one run: read once, up to the first picture, where there is one.
    if (text.isEmpty() || (!IsPicture(text[0]) && RunLength(text, 0) == text.size()))
        return cursor.insertText(text, none);
    const QTextCharFormat picture = PictureFormat(*cursor.document());
    if (picture.isEmpty()) return cursor.insertText(text, none);
    cursor.beginEditBlock();
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype length = RunLength(text, start);
        cursor.insertText(text.mid(start, length), IsPicture(text[start]) ? picture : none);
        start += length;
    }
    cursor.endEditBlock();
}

namespace {

constexpr int PictureProperties[] = {int(QTextFormat::ForegroundBrush), int(QTextFormat::FontLetterSpacing),
                                     int(QTextFormat::FontLetterSpacingType), PictureSizeProperty};

}  // namespace

QTextCharFormat TextFormat(QTextCharFormat format)
{
    for (int property : PictureProperties) format.clearProperty(property);
    return format;
}

bool IsTextFormat(const QTextCharFormat& format)
{
    return std::none_of(std::begin(PictureProperties), std::end(PictureProperties),
                        [&](int property) { return format.hasProperty(property); });
}

// Only the fragments that overlap the range are read, from where the range starts in them: the
// block's other fragments cannot hold what changed.
std::vector<FormatRun> PicturesToFormat(const QTextDocument& document, int from, int to)
{
    std::optional<QTextCharFormat> picture;  // measured at the first picture
    std::vector<FormatRun> runs;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            const int position = piece.position();
            if (position + piece.length() <= from) continue;
            if (position >= to) break;
            const QString text = piece.text();
            const QTextCharFormat format = piece.charFormat();
            for (qsizetype start = std::max(0, from - position), run = 0; start < text.size(); start += run) {
                run = RunLength(text, start);
                const int begin = position + int(start);
                const int end = std::min(position + int(start + run), to);
                const bool isPicture = IsPicture(text[start]);
                if (!isPicture && IsTextFormat(format)) continue;
                if (isPicture && !picture) picture = PictureFormat(document);
                const QTextCharFormat wanted = Sized(format, isPicture, isPicture ? *picture : QTextCharFormat());
                if (begin < end && wanted != format) runs.push_back({begin, end, wanted});
            }
        }
    return runs;
}

void ApplyFormats(QTextCursor& cursor, const std::vector<FormatRun>& runs)
{
    for (const FormatRun& run : runs) {
        cursor.setPosition(run.From);
        cursor.setPosition(run.To, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.Format);
    }
}

bool HoldsPictures(const QTextBlock& block)
{
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
        if (fragment.fragment().charFormat().hasProperty(PictureSizeProperty)) return true;
    return false;
}

// Each picture centred in its place, the selection's background filled behind a selected one,
// since the place shows the selection's colours with the text's face.
void DrawPictures(QPainter& painter, const QTextBlock& block, QPointF origin, const QRectF& area,
                  const PictureColours& colours)
{
    const QTextLayout* layout = block.layout();
    const QPalette::ColorGroup group = colours.Focused ? QPalette::Active : QPalette::Inactive;
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextCharFormat format = fragment.fragment().charFormat();
        if (!format.hasProperty(PictureSizeProperty)) continue;
        QFont font = format.font().resolve(block.document()->defaultFont());
        font.setPixelSize(format.intProperty(PictureSizeProperty));
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
        painter.setFont(font);
        const QString text = fragment.fragment().text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const int position = fragment.fragment().position() + int(i);
            const int inBlock = position - block.position();
            const QTextLine line = layout->lineForTextPosition(inBlock);
            if (!line.isValid()) continue;
            const qreal left = line.cursorToX(inBlock), right = line.cursorToX(inBlock + 1);
            const QRectF place(origin.x() + left, origin.y() + line.y(), right - left, line.height());
            if (!place.intersects(area)) continue;
            const bool selected = position >= colours.SelectedFrom && position < colours.SelectedTo;
            if (selected) painter.fillRect(place, colours.Palette.brush(group, QPalette::Highlight));
            painter.setPen(colours.Palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
            painter.drawText(place, Qt::AlignCenter, QString(text[i]));
        }
    }
}
