#include "platform/ui/memo/ControlPictures.h"

#include <QFontInfo>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr int ReadableSize = 16;

bool IsPicture(QChar c) { return c.unicode() >= 0x2400 && c.unicode() <= 0x2421; }

// The characters from `start` of the text that are all pictures or all not.
qsizetype RunLength(const QString& text, qsizetype start)
{
    qsizetype end = start + 1;
    while (end < text.size() && IsPicture(text[end]) == IsPicture(text[start])) ++end;
    return end - start;
}

// The format given, its size set for a picture or taken away otherwise.
QTextCharFormat Sized(QTextCharFormat format, bool picture, const QTextCharFormat& pictureFormat)
{
    if (picture && pictureFormat.hasProperty(QTextFormat::FontPixelSize))
        format.setProperty(QTextFormat::FontPixelSize, pictureFormat.property(QTextFormat::FontPixelSize));
    else format = TextFormat(format);
    return format;
}

}  // namespace

QTextCharFormat PictureFormat(const QTextDocument& document)
{
    QTextCharFormat format;
    if (QFontInfo(document.defaultFont()).pixelSize() < ReadableSize)
        format.setProperty(QTextFormat::FontPixelSize, ReadableSize);
    return format;
}

void InsertShowingPictures(QTextCursor& cursor, const QString& text, const QTextCharFormat& picture)
{
    const QTextCharFormat none;
    if (picture.isEmpty() || std::none_of(text.begin(), text.end(), IsPicture)) return cursor.insertText(text, none);
    cursor.beginEditBlock();
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype length = RunLength(text, start);
        cursor.insertText(text.mid(start, length), IsPicture(text[start]) ? picture : none);
        start += length;
    }
    cursor.endEditBlock();
}

QTextCharFormat TextFormat(QTextCharFormat format)
{
    format.clearProperty(QTextFormat::FontPixelSize);
    return format;
}

std::vector<FormatRun> PicturesToFormat(const QTextDocument& document, int from, int to)
{
    const QTextCharFormat picture = PictureFormat(document);
    std::vector<FormatRun> runs;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QString text = fragment.fragment().text();
            const QTextCharFormat format = fragment.fragment().charFormat();
            for (qsizetype start = 0, length = 0; start < text.size(); start += length) {
                length = RunLength(text, start);
                const int begin = std::max(fragment.fragment().position() + int(start), from);
                const int end = std::min(fragment.fragment().position() + int(start + length), to);
                const QTextCharFormat wanted = Sized(format, IsPicture(text[start]), picture);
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
