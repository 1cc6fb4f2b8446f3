/*
 * Runs pdftotext with -bbox on a file and picks the page and word elements out of its standard
 * output with one regular expression. Matches come in document order, so a word belongs to the
 * page pushed last. The result is a plain value that find searches by exact text.
 */
#include "support/ui/pdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {

// pdftotext writes the text of a word with HTML's escapes.
std::string unescaped(QString text)
{
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // The ampersand goes last: "&amp;lt;" must end as "&lt;", and replacing it first would turn
    // that into "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text.toStdString();
}

} // namespace

std::vector<pdfWord> pdfText::find(const std::string& text) const
{
    std::vector<pdfWord> found;
    for (const pdfWord& w : words) {
        if (w.text == text)
            found.push_back(w);
    }
    return found;
}

pdfText readPdfText(const std::string& pdfPath)
{
    pdfText out;
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-bbox"), QString::fromStdString(pdfPath), QStringLiteral("-")});
    // A tool that does not start, runs over a minute, crashes or returns nonzero leaves read false
    // and both lists empty.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return out;
    static const QRegularExpression element(QStringLiteral(
        R"re(<page width="([0-9.]+)" height="([0-9.]+)">|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    QString html = QString::fromUtf8(tool.readAllStandardOutput());
    for (QRegularExpressionMatchIterator it = element.globalMatch(html); it.hasNext();) {
        QRegularExpressionMatch m = it.next();
        // Group 1 takes part only in the page alternative, so an empty one means a word matched.
        if (m.capturedLength(1) > 0) {
            out.pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble()});
            continue;
        }
        out.words.push_back({static_cast<int>(out.pages.size()) - 1, m.captured(3).toDouble(), m.captured(4).toDouble(),
                             m.captured(5).toDouble(), m.captured(6).toDouble(), unescaped(m.captured(7))});
    }
    out.read = !out.pages.empty();
    return out;
}
