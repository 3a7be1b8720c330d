/*
 * Titles are picked by language at each call, so they follow the current interface language.
 */
#include "core/texts.h"

namespace tavlino {

QString ErrorTitle()
{
    return PickByLanguage(texts::Error);
}

QString ProgramTitle()
{
    return PickByLanguage(texts::ProgramTitle);
}

} // namespace tavlino
