/*
 * Turns button clicks and keystrokes into edits of a number kept as text in a hidden label, and
 * shows it in a read-only field. Both inputs meet in the same handlers: the event filter on the
 * field hands typed characters to keyTyped(), which calls the digit and OK handlers that the
 * buttons use. OK tests for an empty field, then entryRange(), then refusal(), and only then
 * passes the value to accepted() and hides the window. A refused value empties the entry and
 * leaves the window open.
 */
#include "keypaddialog.h"

#include "frame/numbertexts.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/textutil.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int MaxBufferLength = 8;   // a longer buffer takes no more digits
constexpr char16_t Enter = 13;
constexpr char16_t Backspace = 8;
constexpr char16_t Escape = 27;

QLabel *valueBox(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(150);
    l->setContentsMargins(4, 2, 4, 2);
    return l;
}

QPushButton *keyButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // QDialog makes its push buttons auto-default unless told otherwise, and Enter would then
    // click one of them.
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setMinimumSize(52, 40);
    return b;
}

// The character a key event types, as the key rules know it.
QChar typedCharacter(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(Enter);
    case Qt::Key_Backspace:
        return QChar(Backspace);
    case Qt::Key_Escape:
        return QChar(Escape);
    default:
        // Keys without text, such as the arrows, give a null character, which tells the event
        // filter to leave the key to the field.
        return event->text().isEmpty() ? QChar() : event->text().at(0);
    }
}

} // namespace

KeypadDialog::KeypadDialog(const QString &name, const QString &suffix, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setModal(false);
    setWindowTitle(ResText(230));

    m_label1 = new QLabel(ResText(231), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2 = new QLabel(ResText(232), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_now = valueBox(this, QStringLiteral("Now_data"));
    m_limit = valueBox(this, QStringLiteral("Limit_data"));

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("Disp_setdata") + suffix);
    // Read-only stops the field from editing its own text, which changes only through setText()
    // and clear() here.
    m_field->setReadOnly(true);
    m_field->setAlignment(Qt::AlignRight);
    QFont big = m_field->font();
    big.setPointSize(18);
    big.setBold(true);
    m_field->setFont(big);
    m_field->installEventFilter(this);
    // The entry field is the window's own: it carries the window's title.
    m_field->setAccessibleName(windowTitle());

    m_buffer = new QLabel(this);
    m_buffer->setObjectName(QStringLiteral("change_data") + suffix);
    m_buffer->hide();

    auto *info = new QGridLayout;
    info->addWidget(m_label1, 0, 0);
    info->addWidget(m_now, 0, 1);
    info->addWidget(m_label2, 1, 0);
    info->addWidget(m_limit, 1, 1);
    info->setColumnStretch(1, 1);

    // 7 8 9 / 4 5 6 / 1 2 3 / 0 +/- CE
    auto *keys = new QGridLayout;
    // Digits 1 to 9 fill the rows from the bottom up: 7 gives row 2 - 6 / 3 = 0 and column 6 % 3 =
    // 0, the top left, and 3 gives row 2, column 2.
    for (int d = 0; d <= 9; ++d) {
        QPushButton *b = keyButton(this, QStringLiteral("Ten_key_%1").arg(d), QString::number(d));
        connect(b, &QPushButton::clicked, this, [this, d] { Ten_key_Click(d); });
        if (d == 0)
            keys->addWidget(b, 3, 0);
        else
            keys->addWidget(b, 2 - (d - 1) / 3, (d - 1) % 3);
    }
    QPushButton *sign = keyButton(this, QStringLiteral("Command1"), QStringLiteral("+/-"));
    QPushButton *ce = keyButton(this, QStringLiteral("Command2"), QStringLiteral("CE"));
    QPushButton *ok = keyButton(this, QStringLiteral("Command3"), QStringLiteral("OK"));
    QPushButton *cancel = keyButton(this, QStringLiteral("Command4"), QStringLiteral("Cancel"));
    keys->addWidget(sign, 3, 1);
    keys->addWidget(ce, 3, 2);
    connect(sign, &QPushButton::clicked, this, &KeypadDialog::Command1_Click);
    connect(ce, &QPushButton::clicked, this, &KeypadDialog::Command2_Click);
    connect(ok, &QPushButton::clicked, this, &KeypadDialog::Command3_Click);
    connect(cancel, &QPushButton::clicked, this, &KeypadDialog::Command4_Click);

    auto *commands = new QVBoxLayout;
    ok->setMinimumWidth(90);
    cancel->setMinimumWidth(90);
    commands->addWidget(ok);
    commands->addWidget(cancel);
    commands->addStretch(1);

    auto *pad = new QHBoxLayout;
    pad->addLayout(keys);
    pad->addSpacing(12);
    pad->addLayout(commands);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(info);
    layout->addWidget(m_field);
    layout->addLayout(pad);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The entry field first in the tab order: it has the focus on opening.
    setTabOrder(m_field, ok);
    m_field->setFocus();
}

void KeypadDialog::setInformation(const QString &now, const QString &limit)
{
    m_now->setText(now);
    m_limit->setText(limit);
}

void KeypadDialog::clearEntry()
{
    m_buffer->clear();
    m_field->clear();
    m_field->setFocus();
}

void KeypadDialog::showEntry()
{
    Prompt::present(this);
    m_field->setFocus();
}

QString KeypadDialog::buffer() const
{
    return m_buffer->text();
}

qint32 KeypadDialog::bufferValue() const
{
    // The buffer holds at most a sign and eight digits.
    return qint32(textValue(m_buffer->text()));
}

void KeypadDialog::setBuffer(qint64 value)
{
    m_buffer->setText(plainNumberText(value));
}

void KeypadDialog::showBuffer()
{
    // When displayText() gives nothing, the field keeps its former text although the buffer may
    // have changed.
    if (const std::optional<QString> text = displayText())
        m_field->setText(*text);
}

std::optional<QString> KeypadDialog::displayText() const
{
    return buffer();
}

KeypadDialog::Range KeypadDialog::signRange() const
{
    return { -1999, 9999 };
}

void KeypadDialog::Ten_key_Click(int digit)
{
    if (digit < 0 || digit > 9)
        return;
    // The size includes the leading blank or minus sign. " 1234567" has 8 characters and still
    // takes an eighth digit; " 12345678" has 9 and takes no more. Going through a number also
    // drops leading zeros: " 0" and then 5 becomes " 5".
    if (buffer().size() <= MaxBufferLength)
        setBuffer(qint64(textValue(buffer() + QString::number(digit))));
    showBuffer();
}

void KeypadDialog::keyTyped(QChar key)
{
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9')) {
        Ten_key_Click(key.unicode() - '0');
    } else if (key == QLatin1Char('-')) {
        setBuffer(-qint64(bufferValue()));
        showBuffer();
    } else if (key == QChar(Enter)) {
        Command3_Click();
    } else if (key == QChar(Backspace) || key == QLatin1Char('.')) {
        // Unlike clearEntry(), this does not move the focus.
        m_buffer->clear();
        m_field->clear();
    } else {
        showBuffer();
    }
}

void KeypadDialog::Command1_Click()
{
    // With the default range, 1500 becomes -1500 and is shown, while 2500 becomes -2500, below
    // -1999, and is refused. The buffer already holds the new value then, but the refusal empties
    // it.
    const qint32 v = -bufferValue();
    setBuffer(v);
    const Range r = signRange();
    if (v > r.max || v < r.min)
        refuseOutOfRange();
    else
        showBuffer();
}

void KeypadDialog::Command2_Click()
{
    clearEntry();
}

void KeypadDialog::Command3_Click()
{
    // The test looks at the displayed text, while the value below comes from the buffer. An entry
    // that displayText() has not put into an empty field therefore counts as empty.
    if (m_field->text().isEmpty()) {
        emptyEntry();
        m_field->setFocus();
        return;
    }
    const qint32 v = bufferValue();
    const Range r = entryRange();
    if (v > r.max || v < r.min) {
        refuseOutOfRange();
        return;
    }
    // Asked only after the range test, so an override can rely on a value within entryRange().
    if (const std::optional<QString> text = refusal(v)) {
        refuse(*text);
        return;
    }
    // This is the class's own virtual function, not the QDialog signal of the same name, which
    // accept() emits afterwards. The value is thus applied before the window hides.
    accepted(v);
    QDialog::accept();
}

void KeypadDialog::Command4_Click()
{
    // The call must name QDialog: the reject() of this class calls Command4_Click() and would
    // recurse without end.
    QDialog::reject();
}

void KeypadDialog::emptyEntry()
{
    Prompt::message(this, QMessageBox::NoIcon, ResText(1), ResText(559));
}

std::optional<QString> KeypadDialog::refusal(qint32) const
{
    return std::nullopt;
}

void KeypadDialog::refuseOutOfRange()
{
    refuse(ResText(229));
}

void KeypadDialog::refuse(const QString &text)
{
    Prompt::message(this, QMessageBox::NoIcon, ResText(1), text);
    clearEntry();
}

bool KeypadDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Tab and Backtab are let through before the character is looked up, because Tab carries a
    // text of its own and would otherwise be swallowed as a typed key. Returning true keeps a
    // handled key from the field and from the dialog.
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Tab moves the focus; keys without a character move the cursor.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        const QChar typed = typedCharacter(key);
        if (typed.isNull())
            return false;
        keyTyped(typed);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void KeypadDialog::keyPressEvent(QKeyEvent *event)
{
    // Neither Escape nor Enter belongs to a button of this window.
    switch (event->key()) {
    // QDialog would close on Escape and click a default button on Enter; accepting the event here
    // stops both. This serves keys pressed while a button has the focus, since the filter has
    // already used up those typed in the entry field.
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void KeypadDialog::reject()
{
    // The close box arrives here through QDialog, so it takes the same path as the Cancel button.
    Command4_Click();
}
