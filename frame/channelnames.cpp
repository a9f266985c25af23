#include "channelnames.h"

#include "datamodel.h"
#include "maincontrols.h"
#include "restext.h"
#include "settingsstore.h"
#include "systemcodepage.h"

#include <QSignalBlocker>
#include <QStringEncoder>

#include <algorithm>
#include <iterator>

namespace {

// Bytes of one character (code point) in the system's code page.
int characterBytes(const QString &character)
{
    const bool japanese = resTextLanguage() == ResLanguage::Japanese;
    QStringEncoder encoder(SystemCodePage::name());
    if (encoder.isValid())
        return int(SystemCodePage::encode(character).size());
    // Without the converters: single bytes, double bytes for Japanese
    // outside ASCII and the half-width katakana.
    if (!japanese)
        return 1;
    const char32_t c = character.at(0).isHighSurrogate() ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                                                        : char32_t(character.at(0).unicode());
    return (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 1 : 2;
}

// The characters of text, a surrogate pair kept together.
QStringList characters(const QString &text)
{
    QStringList list;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            list.append(text.mid(i, 2));
            ++i;
        } else {
            list.append(text.mid(i, 1));
        }
    }
    return list;
}

// A name as every reader gets it: a control character (a tab, a line end
// written into the store by hand) becomes one blank, so that a name never
// splits a row of the logging file or a line of the alarm history.
QString readable(QString text)
{
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return text;
}

void refill(QComboBox *box, const QStringList &names)
{
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(-1);
}

} // namespace

QString ChannelNames::key(int ch)
{
    return QStringLiteral("Chname") + QString::number(ch + 10001).right(2);
}

QString ChannelNames::defaultName(int ch)
{
    return QStringLiteral("Ch") + QString::number(ch + 10001).right(2);
}

QString ChannelNames::name(int ch)
{
    // The chart's legend asks for its names on every poll: they are read
    // from the store again only after something was written to it.
    static QString names[ChannelCount];
    static bool known[ChannelCount] = {};
    static quint64 generation = ~quint64(0);
    if (ch < 0 || ch >= ChannelCount)
        return readable(SettingsStore::value(key(ch), defaultName(ch)));
    if (generation != SettingsStore::generation()) {
        generation = SettingsStore::generation();
        std::fill(std::begin(known), std::end(known), false);
    }
    if (!known[ch]) {
        names[ch] = readable(SettingsStore::value(key(ch), defaultName(ch)));
        known[ch] = true;
    }
    return names[ch];
}

bool ChannelNames::fits(const QString &text)
{
    return SystemCodePage::holds(text) && byteLength(text) <= MaxBytes;
}

int ChannelNames::byteLength(const QString &text)
{
    int bytes = 0;
    for (const QString &c : characters(text))
        bytes += characterBytes(c);
    return bytes;
}

QString ChannelNames::cut(const QString &text, int maxBytes)
{
    QString result;
    int bytes = 0;
    for (const QString &c : characters(text)) {
        bytes += characterBytes(c);
        if (bytes > maxBytes)
            break;
        result += c;
    }
    return result;
}

QString ChannelNames::boxText(int ch)
{
    return cut(name(ch));
}

QString ChannelNames::dialogText(int ch)
{
    return cut(SystemCodePage::decode(SystemCodePage::encode(name(ch))));
}

void ChannelNames::ChName_set(MainControls &c)
{
    // 1. The one-channel page's selection, -1 when none.
    const int selected = c.tb3_CHName ? c.tb3_CHName->currentIndex() : -1;

    // 2. Load the one-channel settings form (hidden) for its lists. The
    //    lists are refilled with their signals blocked: a combo box reports
    //    every change of its selection while it is cleared and filled.
    if (c.loadSubDispSaveLoad)
        c.loadSubDispSaveLoad();

    // 3. Names into the lists, logging boxes and bar graphs.
    QStringList answering;
    QStringList all;
    for (int i = 0; i < ChannelCount; ++i) {
        const QString text = boxText(i);
        if (shared().ChNoResp[i] != 0) {
            if (c.log_Check1[i])
                c.log_Check1[i]->setEnabled(false);
        } else {
            answering.append(text);
        }
        all.append(text);
        if (c.log_Check1[i])
            c.log_Check1[i]->setText(text);
        if (c.BarGr1[i]) {
            c.BarGr1[i]->setToolTip(text);
            c.BarGr1[i]->setProperty("NrPM", i + 1);
        }
    }
    for (QComboBox *list : { c.SaveLoad_CHname[0].data(), c.SaveLoad_CHname[1].data() }) {
        if (list)
            refill(list, answering);
    }
    if (c.tb3_CHName)
        refill(c.tb3_CHName, all);

    // 4. Main page panels: the group of the tab strip.
    int base = c.TabStrip1 ? qMax(0, c.TabStrip1->currentIndex()) * GroupSize : 0;
    for (int j = 0; j < GroupSize; ++j) {
        if (c.Frame_All[j])
            c.Frame_All[j]->setTitle(cut(name(base + j)));
    }

    // 5. Settings page rows: the group of the option set last in order;
    //    with none set the main page's group stays.
    for (int k = 0; k < 4; ++k) {
        if (c.Option1[k] && c.Option1[k]->isChecked())
            base = k * GroupSize;
    }
    for (int j = 0; j < GroupSize; ++j) {
        if (c.label_setdata[j])
            c.label_setdata[j]->setText(cut(name(base + j)));
    }

    // 6. Select the remembered position again; with signals on, so that the
    //    list's selection handler runs as for an operator's choice.
    if (c.tb3_CHName && selected >= 0 && selected < c.tb3_CHName->count())
        c.tb3_CHName->setCurrentIndex(selected);
}
