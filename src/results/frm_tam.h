#pragma once

#include "platform/display/visual_text.h"
#include "platform/display/visual_widgets.h"
#include "results/result_window.h"
#include "results/teshuva_text.h"

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QTextEdit;

namespace tavlino {

// The Teshuva window: the summary text of the reference in SelectedTeshuvaNumber and the
// concepts related to it. After a textual search it marks each occurrence of the searched text
// in turn and steps to the next or previous reference; the references window below reopens it
// for each.
class frmTam : public ResultWindow
{
    Q_OBJECT

public:
    explicit frmTam(QWidget* opener);
    ~frmTam() override;

    void display() override;
    void showPicture() override;
    void print() override;

    void NextMatch();
    void NextReference();
    void PreviousReference();
    void ShowNextPage();
    void Rewind();

    QPushButton* cmdPrevRef;
    QPushButton* cmdNextMatch;
    QPushButton* cmdNextRef;
    QPushButton* cmdRewind;
    QPushButton* cmdCont;
    platform::VisualTextEdit* txtTeshuva;

    // What the text box shows and its selection, without the display marks of visual order.
    QString boxText() const;
    int selectionStart() const;
    int selectionLength() const;
    void selectInBox(int start, int length);

    bool NoText = false;
    // The text and its paging; absent while no Teshuva text is shown.
    const TeshuvaText* teshuvaText() const { return text_ ? &*text_ : nullptr; }
    QString MatchText;

protected:
    void load() override;
    void fillGrid() override;
    void setTexts() override;
    int16_t pointCode() const override;
    void focusOnActivation() override;
    void storeRowKey(int32_t, int) override { }
    std::shared_ptr<db::Recordset> pictureTable() const override { return nullptr; }
    QString pictureEntity() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillRelatedConcepts();
    void LoadTeshuvaText();
    // A text or message into the box, every paragraph aligned right.
    void showRightAligned(const QString& text);
    void resizeStep();
    void markMatches();
    // The text Print prints for the choice of text to print.
    QString textToPrint(int16_t iTextToPrint) const;

    float HeightShare = 0;
    int panelHeight = 1335;
    std::shared_ptr<db::Recordset> teshuva_;
    std::optional<TeshuvaText> text_;
    platform::VisualTextMap map_;
    bool visualShown_ = false;
};

} // namespace tavlino
