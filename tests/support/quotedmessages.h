#pragma once

// The English texts of the message table as the program's windows, dialogs
// and message boxes quote them, from the fixture
// tests/frame/data/quotedmessages.tsv (one id, a tab and the text as a JSON
// string per line). Tests compare what the program shows with these, not
// with the table the program itself reads.

#include <QList>
#include <QPair>
#include <QString>

// Every quoted message in the fixture's order; empty when it cannot be read.
QList<QPair<int, QString>> quotedMessages();

// The quoted English text of id; the null text for an id the fixture lacks.
QString quotedEnglish(int id);
