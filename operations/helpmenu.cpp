/*
 * Picks the help file by the language of the message table, looks for it in the program's folder
 * and hands it to a viewer as a local file URL. Either failure ends in the same warning box with
 * the file's path; a successful start shows nothing. The viewer is a replaceable function that
 * stays in force until setViewer() is called again.
 */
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
    // Equal texts mean that English is served; this works only while message 2 differs between the
    // languages.
    return ResText(2) == ResText(2, ResLanguage::English);
}

HelpMenu::Viewer &viewer()
{
    static HelpMenu::Viewer v;
    return v;
}

bool startViewer(const QUrl &url)
{
    if (viewer())
        return viewer()(url);
    return QDesktopServices::openUrl(url);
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
    // A folder of that name counts as missing too.
    if (!QFileInfo(path).isFile()) {
        problem = english ? QStringLiteral("The help file cannot be found:\n%1")
                          : QStringLiteral("ヘルプファイルが見つかりません:\n%1");
    } else if (!startViewer(QUrl::fromLocalFile(path))) {
        problem = english ? QStringLiteral("No program could be started to show the help file.\n"
                                           "Open the file with a web browser; it is here:\n%1")
                          : QStringLiteral("ヘルプファイルを表示するプログラムを起動できませんでした。\n"
                                           "Webブラウザで次のファイルを開いてください:\n%1");
    }
    if (!problem.isEmpty())
        Prompt::message(parent, QMessageBox::Warning, ResText(1), problem.arg(QDir::toNativeSeparators(path)));
}

void HelpMenu::setViewer(Viewer v)
{
    viewer() = std::move(v);
}
