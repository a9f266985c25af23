/*
 * Resets the shared data and redirects the store before any test uses the link.
 */
#include "linkfixture.h"

#include "frame/datamodel.h"
#include "frame/settingsstore.h"

LinkFixture::LinkFixture()
    : link(com, view)
{
    resetShared();
    SettingsStore::setFileName(dir.filePath(QStringLiteral("store.ini")));
    link.setProgramEnd([] {});
}
