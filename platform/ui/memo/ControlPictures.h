#pragma once
// The pictures of control characters (U+2400 and on) hold two or three letters each, drawn too
// small to read below the size that their font is made for: in a smaller font they show at that
// size. A picture drawn larger than the text would make its line taller than the others, so the
// text keeps a place for it, as wide as the readable picture and as tall as any line, where the
// text's own face draws nothing, and the editor draws the picture there (DrawPictures). What the
// place is comes from a character format of the pictures' own, given as the text goes in, so that
// appending a line lays out and paints that line alone: a format laid over the text as it is laid
// out would mark its lines changed again on every edit, and the editor would repaint all of them.

#include <QTextCharFormat>

#include <vector>

class QChar;
class QPainter;
class QPalette;
class QRectF;
class QString;
class QTextBlock;
class QTextCursor;
class QTextDocument;

// Whether the character is a control character's picture.
bool IsPicture(QChar c);

// The format of a picture in the document's font: empty where that font is large enough. It
// measures the pictures' face, which is loaded then: asked only for text that holds a picture.
QTextCharFormat PictureFormat(const QTextDocument& document);

// Inserts text at the cursor as one edit, its pictures in the picture format, the rest in none:
// text never takes the format of the picture before it.
void InsertShowingPictures(QTextCursor& cursor, const QString& text);

// The format of text typed after a character of the format given: not a picture's.
QTextCharFormat TextFormat(QTextCharFormat format);
// Whether the format is one of text already: TextFormat would leave it as it is.
bool IsTextFormat(const QTextCharFormat& format);

// The characters from `from` to `to` whose format is not what it should be, with what it should
// be: after an edit of the user's, which takes the format of the text before it, or a change of
// the font that the pictures are measured against.
struct FormatRun {
    int From;
    int To;
    QTextCharFormat Format;
};
std::vector<FormatRun> PicturesToFormat(const QTextDocument& document, int from, int to);
void ApplyFormats(QTextCursor& cursor, const std::vector<FormatRun>& runs);

// Whether the block holds a place kept for a picture, which DrawPictures draws into.
bool HoldsPictures(const QTextBlock& block);

// Draws the block's pictures that lie in `area` into the places kept for them, readable, in the
// palette's text colour, or its selection's between `selectedFrom` and `selectedTo` (positions in
// the document). `origin` is where the block's top left is drawn.
struct PictureColours {
    const QPalette& Palette;
    bool Focused;  // the selection in the active colours
    int SelectedFrom;
    int SelectedTo;
};
void DrawPictures(QPainter& painter, const QTextBlock& block, QPointF origin, const QRectF& area,
                  const PictureColours& colours);
