#pragma once

// The one way the program asks the operator something: message boxes,
// modal dialogs and file dialogs all pass through here, so that tests can
// answer them without a real modal wait. The operator's beep goes through
// here too, so that tests can hear it.

#include <QMessageBox>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

class Prompt
{
public:
    struct Message
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    };
    enum class FileMode { Open, Save };
    struct File
    {
        FileMode mode = FileMode::Open;
        QString caption;
        QString folder;
        QString filter;
        QString defaultSuffix;          // appended to a name typed without one
        bool confirmOverwrite = true;   // a save dialog asks before choosing an existing file
    };

    // A message box; returns the button pressed.
    static QMessageBox::StandardButton message(QWidget *parent, const Message &message);
    static QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                               const QString &text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    // Runs a modal dialog; returns its result code.
    static int exec(QDialog *dialog);
    // A file dialog; returns the chosen path, empty when cancelled.
    static QString fileName(QWidget *parent, const File &file);
    // The system's beep.
    static void beep();

    // Test answers. Unset (empty function) means the real dialog.
    using MessageAnswer = std::function<QMessageBox::StandardButton(const Message &)>;
    using DialogAnswer = std::function<int(QDialog *)>;
    using FileAnswer = std::function<QString(const File &)>;
    static void answerMessages(MessageAnswer answer);
    static void answerDialogs(DialogAnswer answer);
    static void answerFiles(FileAnswer answer);
    static void hearBeeps(std::function<void()> listener);
};
