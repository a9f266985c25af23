/*
 * Adds the shared data and answers that transactions need to the base fixture, whose constructor
 * has already reset the data model. Results are read back from the history ring and the control's
 * transaction list.
 */
#include "linkbench.h"

#include "frame/alarmhistory.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/prompt.h"

LinkBench::LinkBench()
{
    AlarmHistory::reset();
    ItemTable::fillItemCodes();
    shared().ItemNo = ItemSV;
    shared().ComSubAddr = QStringLiteral(" ");
    shared().HistFile = dir.filePath(QStringLiteral("history.txt"));
    m_historyRowAtStart = shared().HistRow;
    Prompt::answerMessages([this](const Prompt::Message &m) {
        messages << m.text;
        return QMessageBox::Ok;
    });
    com.setAnswer(controller.answer());
}

LinkBench::~LinkBench()
{
    // The handler captures this, so it is removed before the members go.
    Prompt::answerMessages(nullptr);
}

QStringList LinkBench::newHistoryTexts() const
{
    QStringList texts;
    const DataModel &d = shared();
    // Rows run from 1 to HistRows and wrap: after row HistRows, the remainder 0 plus 1 gives row
    // 1.
    for (int row = m_historyRowAtStart; row != d.HistRow; row = row % HistRows + 1)
        texts << d.HistText[3][row];
    return texts;
}

QStringList LinkBench::transactionCodes() const
{
    QStringList codes;
    for (const ScriptedCommControl::Call &c : com.transactions())
        codes << (c.command == QLatin1String("P") ? QStringLiteral("P") : QString()) + c.code;
    return codes;
}
