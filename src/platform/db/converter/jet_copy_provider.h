#pragma once

#include "platform/db/converter/jet_copy_cache.h"
#include "platform/db/database.h"
#include "platform/db/text_index.h"

#include <functional>
#include <memory>

namespace tavlino::db {

// Reads every Jet file through cache.
JetCopyProvider jetCopiesThrough(std::shared_ptr<JetCopyCache> cache);

// The program's cache: the user's cache folder, a progress dialog while a file is converted,
// and messages in the language hebrew() tells at the time.
std::shared_ptr<JetCopyCache> programJetCopyCache(std::function<bool()> hebrew);

// Makes the text index of an engine copy made before copies carried one behind the conversion's
// progress dialog, on a thread of its own, so that the windows stay painted meanwhile.
TextIndexBuilder textIndexBuilderWithProgress(std::function<bool()> hebrew);

} // namespace tavlino::db
