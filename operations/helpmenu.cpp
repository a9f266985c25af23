#include "helpmenu.h"

#include "frame/program.h"
#include "frame/prompt.h"
#include "frame/restext.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// The only place that asks which language the message table serves.
bool englishTable()
{
    return ResText(2) == ResText(2, ResLanguage::English);
}

} // namespace

QString HelpMenu::helpFileName()
{
    return englishTable() ? QStringLiteral("QPLTKV07R_E.html") : QStringLiteral("QPLTKV07R_J.html");
}

void HelpMenu::numhelp2_Click(QWidget *parent)
{
    const QString path = QDir(Program::folder()).filePath(helpFileName());
    const bool english = englishTable();
    QString problem;
    if (!QFileInfo(path).isFile()) {
        problem = english ? QStringLiteral("The help file cannot be found:\n%1")
                          : QStringLiteral("ヘルプファイルが見つかりません:\n%1");
    } else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        problem = english ? QStringLiteral("The help file cannot be opened:\n%1")
                          : QStringLiteral("ヘルプファイルを開けません:\n%1");
    }
    if (!problem.isEmpty())
        Prompt::message(parent, QMessageBox::Warning, ResText(1), problem.arg(QDir::toNativeSeparators(path)));
}
