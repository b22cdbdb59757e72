#include "platform/text/PathInMessage.h"

#include "platform/text/ElidedText.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTextBoundaryFinder>

namespace {

// What a message writes against a path with no blank between (quotes around it, a stop or
// a colon after it) stays on its line: the room of the path leaves space for it.
const QString kClinging = QStringLiteral("'':.");
// Joins the characters on either side into one word, and shows nothing.
const QChar kWordJoiner(0x2060);
// A blank that a line never breaks at.
const QChar kNoBreakSpace(0x00A0);

// The cut path as one word: a box wraps a line before it, never inside it, so it shows on
// one line however the message around it falls.
QString Unbreakable(QString cut)
{
    cut.replace(QChar(' '), kNoBreakSpace); // a box wraps at every blank, whatever joins it
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, cut);
    QString joined;
    qsizetype from = 0;
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < cut.size(); at = breaks.toNextBoundary()) {
        joined += cut.mid(from, at - from) + kWordJoiner;
        from = at;
    }
    return joined + cut.mid(from);
}

} // namespace

std::string PathInMessage(std::string_view path)
{
    // Without a window system no box shows the message, and a terminal shows it whole.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return std::string(path);
    }
    const QFont font = QGuiApplication::font();
    const int room = ElidedText::MessageLineWidth() - QFontMetrics(font).horizontalAdvance(kClinging);
    // A path that fits keeps its bytes, whatever their encoding.
    if (ElidedText::Width(path, font, room + 1) <= room) {
        return std::string(path);
    }
    return Unbreakable(ElidedText::FitMiddle(path, font, room)).toStdString();
}
