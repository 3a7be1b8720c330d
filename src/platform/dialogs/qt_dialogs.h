#pragma once

#include "platform/dialogs/dialogs.h"

namespace tavlino::platform {

// The real dialogs: QMessageBox and QInputDialog, with the old platform's style numbers.
class QtDialogs : public Dialogs
{
public:
    int messageBox(const MessageBoxRequest& request) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
};

} // namespace tavlino::platform
