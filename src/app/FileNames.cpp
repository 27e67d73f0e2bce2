/*
 * Decodes a file name's bytes for display, escapes that text to fit one line, and recovers the raw
 * bytes from a URL's path.
 */
#include "FileNames.h"

#include <QUrl>

QString shownFileName(const QByteArray &name)
{
    return QString::fromLocal8Bit(name);
}

QString oneLineFileName(const QByteArray &name)
{
    const QString shown = shownFileName(name);
    QString line;
    line.reserve(shown.size());
    for (const QChar c : shown) {
        switch (c.unicode()) {
        case '\n':
            line += QStringLiteral("\\n");
            break;
        case '\r':
            line += QStringLiteral("\\r");
            break;
        case '\t':
            line += QStringLiteral("\\t");
            break;
        // Doubled so that a backslash followed by n in a name differs from an escaped newline.
        case '\\':
            line += QStringLiteral("\\\\");
            break;
        default:
            // Control characters end at U+009F, so two hex digits suffice: 7 gives \x07.
            if (c.category() == QChar::Other_Control)
                line += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                line += c;
        }
    }
    return line;
}

// The URL keeps a byte that is no UTF-8 percent-encoded, and its path fully
// encoded gives every byte back.
QByteArray localFileName(const QUrl &url)
{
    // The encoded path is ASCII, so toLatin1 loses nothing; %83 becomes byte 0x83.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}
