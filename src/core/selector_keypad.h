#pragma once

#include "core/hebrew.h"

namespace tavlino {

namespace platform {
class ComboSelector;
}

// The keypad's view of a combo selector of either member, so that a window's key-press handler
// can hand its character to TranslateKey.
class SelectorKeypadControl : public KeypadTextControl
{
public:
    explicit SelectorKeypadControl(platform::ComboSelector& selector);
    QString text() const override;
    void setText(const QString& text) override;
    qsizetype selectionLength() const override;
    void insert(QChar c) override;

private:
    platform::ComboSelector& selector;
};

} // namespace tavlino
