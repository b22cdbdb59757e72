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

// The path as a message shows it; one that fits is made one unbreakable word when asked.
std::string Shown(std::string_view path, bool unbreakableWhole)
{
    // Without a window system no box shows the message, and a terminal shows it whole.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return std::string(path);
    }
    const QFont font = QGuiApplication::font();
    const int room = ElidedText::MessageLineWidth() - QFontMetrics(font).horizontalAdvance(kClinging);
    if (ElidedText::Width(path, font, room + 1) <= room) {
        const QString whole = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
        // A path that fits keeps its bytes when they are no UTF-8.
        return unbreakableWhole && whole.toStdString() == path ? Unbreakable(whole).toStdString() : std::string(path);
    }
    return Unbreakable(ElidedText::FitMiddle(path, font, room)).toStdString();
}

} // namespace

std::string PathInMessage(std::string_view path)
{
    return Shown(path, false);
}

std::string PathsInMessage(std::string text, const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        if (path.empty()) {
            continue;
        }
        const std::string shown = Shown(path, true);
        for (auto at = text.find(path); at != std::string::npos; at = text.find(path, at + shown.size())) {
            text.replace(at, path.size(), shown);
        }
    }
    return text;
}
