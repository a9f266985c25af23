#pragma once

// The message table: every caption, list entry and message by id, in
// English and Japanese. The language follows the user's environment.

#include <QString>

enum class ResLanguage { System, English, Japanese };

// Text of message id in the language in force; the empty text for an id
// the table does not hold.
QString ResText(int id);

// The table's text of id in one language.
QString ResText(int id, ResLanguage language);

// Overrides the environment's language (tests); System goes back to it.
void setResTextLanguage(ResLanguage language);
ResLanguage resTextLanguage();
