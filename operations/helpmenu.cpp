/*
 * Finds the guide in the program folder by the message table's language and hands it to a viewer.
 * The viewer is one shared function object, and while it is empty the desktop's handler is used. A
 * missing guide and a failed start end in the same message box.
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
    // Message 2 serves as the probe, so its English text must differ from the other language's.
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
    QString problem;
    // A folder of that name also counts as missing.
    if (!QFileInfo(path).isFile())
        problem = ResText(810);
    else if (!startViewer(QUrl::fromLocalFile(path)))
        problem = ResText(811);
    if (!problem.isEmpty())
        Prompt::message(parent, QMessageBox::Warning, ResText(1), problem.arg(QDir::toNativeSeparators(path)));
}

void HelpMenu::setViewer(Viewer v)
{
    viewer() = std::move(v);
}
