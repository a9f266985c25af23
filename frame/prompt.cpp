#include "prompt.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>

namespace {
Prompt::MessageAnswer &messageAnswer()
{
    static Prompt::MessageAnswer a;
    return a;
}
Prompt::DialogAnswer &dialogAnswer()
{
    static Prompt::DialogAnswer a;
    return a;
}
Prompt::FileAnswer &fileAnswer()
{
    static Prompt::FileAnswer a;
    return a;
}
std::function<void()> &beepListener()
{
    static std::function<void()> l;
    return l;
}
} // namespace

QMessageBox::StandardButton Prompt::message(QWidget *parent, const Message &m)
{
    if (messageAnswer())
        return messageAnswer()(m);
    QMessageBox box(m.icon, m.title, m.text, m.buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

QMessageBox::StandardButton Prompt::message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                            const QString &text, QMessageBox::StandardButtons buttons)
{
    return message(parent, Message{ icon, title, text, buttons });
}

int Prompt::exec(QDialog *dialog)
{
    if (dialogAnswer())
        return dialogAnswer()(dialog);
    return dialog->exec();
}

QString Prompt::fileName(QWidget *parent, const File &f)
{
    if (fileAnswer())
        return fileAnswer()(f);
    QFileDialog dialog(parent, f.caption, f.folder, f.filter);
    if (f.mode == FileMode::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !f.confirmOverwrite);
    }
    dialog.setDefaultSuffix(f.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void Prompt::beep()
{
    if (beepListener())
        beepListener()();
    else
        QApplication::beep();
}

void Prompt::answerMessages(MessageAnswer answer)
{
    messageAnswer() = std::move(answer);
}

void Prompt::answerDialogs(DialogAnswer answer)
{
    dialogAnswer() = std::move(answer);
}

void Prompt::answerFiles(FileAnswer answer)
{
    fileAnswer() = std::move(answer);
}

void Prompt::hearBeeps(std::function<void()> listener)
{
    beepListener() = std::move(listener);
}
