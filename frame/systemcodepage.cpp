/*
 * Converts text to and from the code page picked by the message language, which is asked for on
 * each call; Latin-1 stands in when Qt has no such converter.
 */
#include "systemcodepage.h"

#include "restext.h"

#include <QStringDecoder>
#include <QStringEncoder>

const char *SystemCodePage::name()
{
    return resTextLanguage() == ResLanguage::Japanese ? "Shift_JIS" : "windows-1252";
}

QByteArray SystemCodePage::encode(const QString &text)
{
    QStringEncoder encoder(name());
    if (encoder.isValid())
        return encoder(text);
    return text.toLatin1();
}

QString SystemCodePage::decode(const QByteArray &bytes)
{
    QStringDecoder decoder(name());
    if (decoder.isValid())
        return decoder(bytes);
    return QString::fromLatin1(bytes);
}
