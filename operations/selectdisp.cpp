/*
 * Lets one coded setting of one channel be picked from options: openFor keeps the channel in m_ch,
 * and Command1_Click combines it with item() to store the index and post the write.
 */
#include "selectdisp.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "link/itemwrite.h"

#include <QPointer>

Select_Disp::Select_Disp(QWidget *parent)
    : OptionDialog(parent, { OptionFrames::Lock, OptionFrames::DecPoint, OptionFrames::Alarm, OptionFrames::Out,
                             OptionFrames::Keep, OptionFrames::Sensor, OptionFrames::DirRev })
{
    setObjectName(QStringLiteral("Select_Disp"));
}

Select_Disp *Select_Disp::instance(QWidget *parent)
{
    static QPointer<Select_Disp> dialog;
    if (!dialog)
        dialog = new Select_Disp(parent);
    return dialog;
}

void Select_Disp::openFor(int ch, int item)
{
    // Checked before m_ch changes, so a refused call leaves the earlier binding intact.
    if (ch < 0 || ch >= ChannelCount || item < 0 || item >= ItemCount)
        return;
    m_ch = ch;
    present(item, shared().Para[ch][item]);
}

void Select_Disp::Command1_Click()
{
    DataModel &d = shared();
    const int chosen = frames().chosenIndex(item());
    if (chosen >= 0)
        d.Para[m_ch][item()] = qint16(chosen);
    // The flag has to be up before Item_request posts the write.
    if (item() == ItemA1Type || item() == ItemA2Type || item() == ItemInputType)
        d.RereadAfterWrite = true;
    Item_request(m_ch, item());
    unload();
}
