#include "app/program_services.h"

#include "core/app_state.h"
#include "media/frm_help.h"
#include "media/frm_picture.h"
#include "media/frm_print.h"
#include "media/print_job.h"
#include "platform/db/converter/jet_copy_provider.h"

namespace tavlino {

Services ProgramServices()
{
    Services s;
    // Data disks hold Jet files; the engine reads them through cached copies.
    const auto hebrew = [] {
        return appState().HebrewInterface;
    };
    s.jetCopies = db::jetCopiesThrough(db::programJetCopyCache(hebrew));
    s.textIndexBuilder = db::textIndexBuilderWithProgress(hebrew);
    s.pictureViewer = [](QWidget* opener, const PictureViewerRequest& request) {
        ShowPictureViewer(opener, request.PicField, request.PicEntity, request.PicEntityType,
                          request.PicDesc, services().picturePrinter);
    };
    s.printJob = RunPrintJob;
    s.picturePrinter = PrintPictureJob;
    s.printOptions = ChooseWhatToPrint;
    s.helpWindow = ShowHelpWindow;
    // The data-disk folder dialog and the references window are the subsystems' own.
    return s;
}

} // namespace tavlino
