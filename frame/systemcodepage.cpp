#include "systemcodepage.h"

#include "restext.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// The bytes of one character, or nothing when the code page cannot hold
// it: a character is held when its bytes read back as the same character.
QByteArray characterBytes(QStringEncoder &encoder, QStringDecoder &decoder, QStringView character)
{
    const QByteArray bytes = encoder(character);
    if (bytes.isEmpty() || QString(decoder(bytes)) != character)
        return QByteArray();
    return bytes;
}

// text in the code page; each character it cannot hold as "?" and counted
// in *lost.
QByteArray encoded(const QString &text, int *lost)
{
    *lost = 0;
    QStringEncoder encoder(SystemCodePage::name(), QStringConverter::Flag::Stateless);
    QStringDecoder decoder(SystemCodePage::name(), QStringConverter::Flag::Stateless);
    if (!encoder.isValid() || !decoder.isValid()) {
        QByteArray bytes;
        for (const QChar c : text) {
            if (c.isLowSurrogate())
                continue;
            const bool held = c.unicode() < 0x100 && !c.isHighSurrogate();
            *lost += held ? 0 : 1;
            bytes += held ? char(c.unicode()) : '?';
        }
        return bytes;
    }
    // Most texts are held whole: one pass, and a check that they read back.
    QByteArray whole = encoder(text);
    if (QString(decoder(whole)) == text)
        return whole;
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size()
                        && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QByteArray one = characterBytes(encoder, decoder, QStringView(text).mid(i, length));
        if (one.isEmpty()) {
            bytes += '?';
            ++*lost;
        } else {
            bytes += one;
        }
        i += length - 1;
    }
    return bytes;
}

} // namespace

const char *SystemCodePage::name()
{
    return resTextLanguage() == ResLanguage::Japanese ? "Shift_JIS" : "windows-1252";
}

QByteArray SystemCodePage::encode(const QString &text)
{
    int lost = 0;
    return encoded(text, &lost);
}

bool SystemCodePage::holds(const QString &text)
{
    int lost = 0;
    encoded(text, &lost);
    return lost == 0;
}

QString SystemCodePage::decode(const QByteArray &bytes)
{
    QStringDecoder decoder(name());
    if (decoder.isValid())
        return decoder(bytes);
    return QString::fromLatin1(bytes);
}
