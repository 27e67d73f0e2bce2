#include "AboutBoard.h"

#include "BoardCommands.h"
#include "Notice.h"

#include <QAction>
#include <QWidget>

namespace {

QString aboutText()
{
    const QString source = QStringLiteral(BOARD_SOURCE_URL);
    return QStringLiteral(
               "<p><b>平行線と線分の比</b> %1</p>"
               "<p>このプログラムはフリーソフトウェアです。GNU 一般公衆利用許諾書"
               "（GPL）バージョン 3 またはそれ以降のバージョン（GPL-3.0-or-later）の"
               "もとで、再配布や改変ができます。無保証です。</p>"
               "<p>This program is free software under the GNU General Public License, "
               "version 3 or (at your option) any later version, and comes with no "
               "warranty.</p>"
               "<p>ソースコード: <a href=\"%2\">%2</a></p>")
        .arg(QStringLiteral(BOARD_VERSION), source.toHtmlEscaped());
}

} // namespace

void addAboutCommand(BoardCommands &commands, QWidget &window)
{
    commands.addSeparator();
    QAction *about = commands.add(QStringLiteral("このソフトについて…"));
    QObject::connect(about, &QAction::triggered, &window, [&window] {
        Notice *box = showNotice(window, QStringLiteral("このソフトについて"), aboutText(),
                                 Qt::RichText);
        box->setObjectName(QStringLiteral("about"));
    });
}
