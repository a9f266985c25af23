#include "lateread.h"

#include "commcontrol.h"
#include "controllerlink.h"
#include "linkview.h"
#include "startupread.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"

namespace {
constexpr int OutTypeStep = -2;
constexpr int OptionStep = -1;

// The next setting from item on that the start-up read reads; ItemCount when none.
int nextSetting(int item)
{
    while (item < ItemCount && !StartupRead::readsSetting(item))
        ++item;
    return item;
}
} // namespace

bool LateRead::pending()
{
    const DataModel &d = shared();
    for (int ch = 0; ch < ChannelCount; ++ch) {
        if (d.ChNoResp[ch] == ChNotRead)
            return true;
    }
    return false;
}

void LateRead::next(ControllerLink &link)
{
    DataModel &d = shared();
    const CommControl &com = link.TK500Com();

    if (m_ch < 0) {
        // The lowest channel not read: one that is silent on a live line is
        // absent at once, so only a lost line keeps the others waiting.
        for (int ch = 0; ch < ChannelCount; ++ch) {
            if (d.ChNoResp[ch] != ChNotRead)
                continue;
            if (StartupRead::identify(link, ch).isEmpty()) {
                if (com.lineLost())
                    d.CommErr = true;   // still gone: the channel waits
                else
                    d.ChNoResp[ch] = 1;
                return;
            }
            m_ch = ch;
            m_item = OutTypeStep;
            return;
        }
        return;
    }

    const int item = m_item == OutTypeStep ? int(ItemOutType) : m_item == OptionStep ? int(ItemOption) : m_item;
    StartupRead::readItem(link, m_ch, item);
    if (com.lineLost()) {
        // Gone again: read again later, from the identification.
        d.ChUsed[m_ch] = 0;
        m_ch = -1;
        return;
    }
    // After the option word (-1) the settings from item 0 on.
    m_item = m_item == OutTypeStep ? OptionStep : nextSetting(m_item + 1);
    if (m_item < ItemCount)
        return;

    const int ch = m_ch;
    m_ch = -1;
    d.ChNoResp[ch] = 0;
    link.view().channelFound(ch);
}
