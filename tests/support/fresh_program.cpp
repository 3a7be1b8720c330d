/*
 * Remembers the program directory before switching to the temporary folder, and restores it after
 * a final AppState reset.
 */
#include "support/fresh_program.h"

#include "core/app_state.h"
#include "core/program_dir.h"

namespace tavlino::test {

FreshProgram::FreshProgram()
    : previousProgramDir(ProgramDirectory())
{
    resetAppState();
    setProgramDirectory(dir.path());
}

FreshProgram::~FreshProgram()
{
    resetAppState();
    setProgramDirectory(previousProgramDir);
}

} // namespace tavlino::test
