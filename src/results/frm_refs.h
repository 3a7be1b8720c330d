#pragma once

#include "results/reference_list.h"
#include "results/result_window.h"

#include <functional>

class QWidget;

namespace tavlino {

// The references window: the references of a concept, of a book (and topic) or of a text
// search, by ReferenceListKind. From a row the user opens its Teshuva window and steps from one
// reference's Teshuva to the next without coming back to the list.
class frmRefs : public ResultWindow
{
    Q_OBJECT

public:
    explicit frmRefs(QWidget* opener);

    void display() override;
    void showPicture() override;
    void print() override;

    ReferenceListKind kind() const { return kind_; }
    const ColumnMap& columns() const { return ColumnMap_; }

    // Opens the Teshuva window modally for the current reference; tests replace it to script
    // what the Teshuva window closes with.
    std::function<void(QWidget* opener)> openTeshuva;

protected:
    void fillGrid() override;
    void setTexts() override;
    int16_t pointCode() const override;
    void storeRowKey(int32_t key, int row) override;
    std::shared_ptr<db::Recordset> pictureTable() const override;
    QString pictureEntity() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildReferenceList();
    void DisplayReference();
    void layOutColumns();

    ReferenceListKind kind_;
    ColumnMap ColumnMap_;
    bool PictureMode = false;
};

// Opens the references window above opener by the result-window rule: loaded, and shown
// modally unless its loading found no references. Returns whether it was shown; WindowResult
// then says whether a concept was chosen in a Teshuva window (1).
bool OpenReferences(QWidget* opener);

} // namespace tavlino
