/*
 * Offers the options of one AllPara element and writes the picked index back; openFor binds the
 * item, and Command1_Click finds it again through item().
 */
#include "select2disp.h"

#include "frame/datamodel.h"
#include "frame/prompt.h"

#include <QPointer>

Select2_Disp::Select2_Disp(QWidget *parent)
    : OptionDialog(parent, { OptionFrames::Lock, OptionFrames::DecPoint, OptionFrames::Alarm, OptionFrames::Keep,
                             OptionFrames::DirRev })
{
    setObjectName(QStringLiteral("Select2_Disp"));
}

Select2_Disp *Select2_Disp::instance(QWidget *parent)
{
    static QPointer<Select2_Disp> dialog;
    // The QPointer turns null when the dialog is destroyed with its parent, so the next call
    // builds another. On other calls parent is ignored.
    if (!dialog)
        dialog = new Select2_Disp(parent);
    return dialog;
}

void Select2_Disp::openFor(int item)
{
    if (item < 0 || item >= ItemCount)
        return;
    present(item, shared().AllPara[item]);
}

void Select2_Disp::Command1_Click()
{
    Prompt::beep();
    const int chosen = frames().chosenIndex(item());
    const int stored = item();
    if (chosen >= 0)
        shared().AllPara[stored] = qint16(chosen);
    unload();
    // Emitted only after a store; a negative index means no option was on.
    if (chosen >= 0)
        emit allParaChanged(stored);
}
