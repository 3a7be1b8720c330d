/*
 * frmTam shows one Teshuva: its text, read through a cursor of its own over the text database,
 * above a grid of the concepts linked to it. load() chooses between a not-included notice, a
 * no-text notice and the text itself. The text is paged through LongTextField. resizeStep lays out
 * the box and the Rewind and Continue bars, and for right-to-left visual display it wraps the
 * current page and rebuilds map_, the map between stored and painted positions. In a textual
 * search, Next Match and the match marks work in stored positions through WindowBox, boxText and
 * the selection methods, which translate through map_ when the page is visual. The window closes
 * by unload after setting WindowResult: ConceptChosen from Display, or NextReference or
 * PreviousReference from the stepping buttons.
 */
#include "results/frm_tam.h"

#include "core/app_state.h"
#include "core/database.h"
#include "core/fonts.h"
#include "core/hebrew.h"
#include "core/hebrew_text.h"
#include "core/messages.h"
#include "core/services.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "platform/db/data_source.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/display/twips.h"
#include "platform/display/visual_widgets.h"
#include "platform/grid/grid.h"
#include "platform/printer/print_layout.h"
#include "platform/windows/key_queue.h"
#include "platform/windows/modal_runner.h"
#include "results/reference_list.h"
#include "results/result_texts.h"
#include "shell/hebrew_widgets.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <utility>

namespace tavlino {

namespace {

// The header panel grows by this much when the textual search's buttons are shown.
constexpr int SearchRowHeight = 420;

bool textualSearch()
{
    return appState().SearchKind == SearchKind::Textual;
}

// The text box over the window, for Next Match.
class WindowBox : public MatchBox
{
public:
    // Holds a reference to the window, so it must not outlive it; NextMatch builds it on the stack
    // for one call.
    explicit WindowBox(frmTam& window)
        : w(window)
    { }
    // Text and selection are given in stored positions, because the window's own methods translate
    // visual pages through map_.
    QString text() const override { return w.boxText(); }
    int selectionStart() const override { return w.selectionStart(); }
    int selectionLength() const override { return w.selectionLength(); }
    void select(int start, int length) override { w.selectInBox(start, length); }

private:
    frmTam& w;
};

} // namespace

// The three stepping buttons belong to the header panel and move with it. Rewind, Continue and the
// text box belong to the window.
frmTam::frmTam(QWidget* opener)
    : ResultWindow(opener)
    , cmdPrevRef(new QPushButton(pnlHeader))
    , cmdNextMatch(new QPushButton(pnlHeader))
    , cmdNextRef(new QPushButton(pnlHeader))
    , cmdRewind(new QPushButton(this))
    , cmdCont(new QPushButton(this))
    , txtTeshuva(new platform::VisualTextEdit(this))
{
    using platform::setGeometryTwips;
    setObjectName(QStringLiteral("frmTam"));
    setMinimumSize(platform::twipsToPixelsX(4000), platform::twipsToPixelsY(3200));
    resize(platform::twipsToPixelsX(8865), platform::twipsToPixelsY(5010));
    layoutHeader(8865, {120, 1380, 2580, 3840, 5100, 6360}, {1095, 1035, 1095, 1095, 1095, 1095},
                 7620);
    setGeometryTwips(cmdPrevRef, 120, 660, 1575, 375);
    setGeometryTwips(cmdNextMatch, 1860, 660, 1095, 375);
    setGeometryTwips(cmdNextRef, 3120, 660, 1575, 375);
    setGeometryTwips(cmdRewind, 0, 1380, 8775, 255);
    setGeometryTwips(txtTeshuva, 0, 1380, 8820, 2415);
    setGeometryTwips(cmdCont, 0, 3540, 8775, 255);
    setGeometryTwips(grid, 0, 3840, 8835, 1215);
    // All five buttons start hidden. load() shows the stepping buttons for a textual search, and
    // resizeStep shows the paging bars as needed.
    for (QWidget* w : {static_cast<QWidget*>(cmdPrevRef), static_cast<QWidget*>(cmdNextMatch),
                       static_cast<QWidget*>(cmdNextRef), static_cast<QWidget*>(cmdRewind),
                       static_cast<QWidget*>(cmdCont)})
        w->hide();
    txtTeshuva->setReadOnly(true);
    txtTeshuva->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtTeshuva->setLineWrapMode(QTextEdit::WidgetWidth);
    txtTeshuva->setAcceptRichText(false);
    // Only the related-concepts grid is in this window; its rows have no pictures of their own.
    disconnect(grid, &platform::Grid::rowColChange, this, &ResultWindow::UpdateRowPicture);

    // Continue shows the next page and Rewind goes back to the first; both end in resizeStep.
    connect(cmdNextMatch, &QPushButton::clicked, this, &frmTam::NextMatch);
    connect(cmdNextRef, &QPushButton::clicked, this, &frmTam::NextReference);
    connect(cmdPrevRef, &QPushButton::clicked, this, &frmTam::PreviousReference);
    connect(cmdCont, &QPushButton::clicked, this, &frmTam::ShowNextPage);
    connect(cmdRewind, &QPushButton::clicked, this, &frmTam::Rewind);
}

frmTam::~frmTam() = default;

void frmTam::load()
{
    AppState& s = appState();
    ++s.OpenResultWindows;
    // For these search kinds Display is disabled and Exit becomes the default button, so Enter
    // closes the window; display() then only beeps.
    if (s.SearchKind == SearchKind::Textual || s.SearchKind == SearchKind::BookReferenceTopics
        || s.SearchKind == SearchKind::BookConceptTopics) {
        cmdDisplay->setEnabled(false);
        cmdDisplay->setDefault(false);
        cmdExit->setDefault(true);
    }
    // The related-concepts grid reads the main database.
    BindDataControl(*dataSource, s.MainDatabasePath);
    setTexts();
    fillGrid();
    // The text box's share of the height below the 1335-twip panel. At the starting height of 5010
    // twips this is 2415 / 3675, about 0.66. It is taken before a textual search grows the panel,
    // and resizeStep keeps this share at every size.
    HeightShare = float(2415.0 / (platform::pixelsToTwipsY(height()) - 1335));

    // The window reads its own cursor over the text database's TAMZIT, so that nothing else
    // moves it while the text is paged.
    bool found = false;
    if (s.TextTeshuvaTable) {
        // setIndex and seek "=" position the clone on the record whose NUMBER equals
        // SelectedTeshuvaNumber; noMatch says whether there was one.
        teshuva_ = s.TextTeshuvaTable->clone();
        teshuva_->setIndex(QStringLiteral("NUMBER"));
        teshuva_->seek(QStringLiteral("="), s.SelectedTeshuvaNumber);
        found = !teshuva_->noMatch();
    }
    // A reference whose Teshuva record is missing reads as one without text.
    NoText = !found || !teshuva_->value(QStringLiteral("Tz_Tamzit")).isValid();

    // Number 0 or a missing record leaves nothing to picture.
    if (s.SelectedTeshuvaNumber == 0 || !found)
        disablePicture();
    else
        showRecordPicture(*teshuva_, pictureEntity());

    // Without included texts, and without a text to show, text_ stays empty. Paging, Next Match
    // and text printing then stand back.
    if (!s.TextsIncluded) {
        showRightAligned(PickByLanguage(texts::NotIncluded));
    } else if (NoText) {
        QString message = PickByLanguage(texts::NoTeshuva);
        if (cmdPicture->isEnabled())
            message += QStringLiteral("\n\n") + PickByLanguage(texts::PictureHintInTeshuva);
        showRightAligned(message);
    } else {
        text_.emplace(LongTextField::of(*teshuva_, QStringLiteral("Tz_Tamzit")),
                      LongTextField::of(*teshuva_, QStringLiteral("Tz0Tamzit")), false);
        LoadTeshuvaText();
    }

    // A textual search shows the stepping buttons and makes Next Match the default. The panel
    // grows by SearchRowHeight and every widget below it moves down by the same amount.
    if (textualSearch()) {
        for (QPushButton* b : {cmdNextMatch, cmdPrevRef, cmdNextRef})
            b->show();
        cmdExit->setDefault(false);
        cmdNextMatch->setDefault(true);
        panelHeight += SearchRowHeight;
        pnlHeader->resize(pnlHeader->width(), platform::twipsToPixelsY(panelHeight));
        for (QWidget* w : {static_cast<QWidget*>(titleLabel), static_cast<QWidget*>(headerLine),
                           static_cast<QWidget*>(grid), static_cast<QWidget*>(cmdCont),
                           static_cast<QWidget*>(cmdRewind), static_cast<QWidget*>(txtTeshuva)})
            w->move(w->x(), w->y() + platform::twipsToPixelsY(SearchRowHeight));
        // In logical order the search text is found in the box directly. InStrText counts from 1,
        // hence the - 1 for the box. Otherwise the search text is reversed to match the visual
        // stored page, and the first match is selected in resizeStep once map_ exists.
        const bool logical = s.HebrewDisplay || (text_ && text_->LatinText);
        if (logical) {
            MatchText = s.SearchText;
            s.MatchPosition = InStrText(1, boxText(), MatchText);
            if (s.MatchPosition > 0)
                selectInBox(s.MatchPosition - 1, s.SearchTextLength);
        } else {
            MatchText = ReverseText(s.SearchText);
        }
    }
    // Closing by any other way than Display or the stepping buttons reports Nothing.
    s.WindowResult = WindowResult::Nothing;
    PlaceResultWindow(*this);
    // The first layout runs here, while the window is still hidden; it also wraps a visual page
    // and selects a match.
    resizeStep();
    // The window filters events for itself and for every child widget.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void frmTam::setTexts()
{
    const AppState& s = appState();
    setWindowTitle(PickByLanguage("Teshuva", "תשובה"));
    txtTeshuva->setFont(CustomFontOf(0, 10));
    cmdNextMatch->setText(PickByLanguage(texts::NextMatchCaption));
    cmdPrevRef->setText(PickByLanguage(texts::PrevRefCaption));
    cmdNextRef->setText(PickByLanguage(texts::NextRefCaption));
    cmdRewind->setText(PickByLanguage(texts::RewindCaption));
    cmdCont->setText(PickByLanguage(texts::ContCaption));
    titleLabel->setText(PickByLanguage(texts::HeaderCaption));
    setCommonTexts(texts::TeshuvaDisplayCaption, texts::TeshuvaPrintCaption);
    if (s.HebrewDisplay) {
        // Here only the window, its title, Display, Print and Exit follow the language.
        for (QWidget* w : {static_cast<QWidget*>(cmdPicture), static_cast<QWidget*>(cmdRestart)})
            platform::setRightToLeft(w, false);
    }
    // Only the text box's direction follows the language.
    platform::setRightToLeft(txtTeshuva, s.HebrewDisplay);
    // The header is the reference text that frmRefs stored before opening this window.
    platform::setLabelText(headerLine, s.SelectedReferenceText, !s.HebrewDisplay);
}

void frmTam::fillGrid()
{
    FillRelatedConcepts();
}

void frmTam::FillRelatedConcepts()
{
    const AppState& s = appState();
    ShowBusy();
    // Selects the concept number and name of each concept linked through T_MSG_N to the selected
    // Teshuva.
    dataSource->setRecordSource(
        QStringLiteral("SELECT T_MSG_N.TM_MUSAG, ") + FieldForm(QStringLiteral("MUSAG.MS_MUSAG"))
        + QStringLiteral(" FROM T_MSG_N INNER JOIN MUSAG ")
        + QStringLiteral("ON T_MSG_N.TM_MUSAG = MUSAG.Number ")
        + QStringLiteral("WHERE T_MSG_N.TM_TAMZIT = ") + QString::number(s.SelectedTeshuvaNumber));
    dataSource->refresh();
    grid->setColWidth(0, 0);
    grid->setTextMatrix(0, 0, PickByLanguage(texts::NumberHeading));
    grid->setColWidth(1, platform::widthTwips(grid) - 300);
    grid->setColAlignment(1, AlignRight);
    grid->setFixedAlignment(1, AlignCentre);
    grid->setTextMatrix(0, 1, PickByLanguage(texts::NameHeading));
    // Each data row is made current in turn until the first one whose number is the selected
    // concept, which is set in bold David. With no such row, the last row is left current.
    const int rows = grid->rows();
    for (int r = 1; r < rows; ++r) {
        grid->setCurrentCell(r, 0);
        if (LeadingNumber(grid->textMatrix(r, 0)) == s.SelectedConceptNumber) {
            QFont font(FontFamilyFor(QStringLiteral("David")), 11);
            font.setBold(true);
            grid->setCellFont(r, 1, font);
            break;
        }
    }
    ShowNormal();
}

// Starts the text from its first page, which is why Rewind calls it.
void frmTam::LoadTeshuvaText()
{
    text_->load(appState().HebrewDisplay);
    visualShown_ = !text_->logicalShown();
    txtTeshuva->setVisualOrder(visualShown_);
    // The old map is cleared so no stale positions are used before resizeStep rebuilds it for a
    // visual page.
    map_ = platform::VisualTextMap();
    if (!visualShown_) {
        // One paragraph break per line end, so that positions in the box are the text's own.
        QString shown = text_->logicalText();
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        showRightAligned(shown);
    }
    // The visual page reaches the box in the resize step.
}

void frmTam::showRightAligned(const QString& text)
{
    txtTeshuva->setPlainText(text);
    // The box aligns right whatever the language: a paragraph would otherwise follow its own
    // first letter, and an English message would stand at the left of a Hebrew box.
    QTextCursor all(txtTeshuva->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    all.mergeBlockFormat(format);
}

// Uses the kind in the app state at the time of the call.
int16_t frmTam::pointCode() const
{
    switch (appState().ReferenceListKind) {
    case ReferenceListKind::BookAndTopic:
        return 1074;
    case ReferenceListKind::Text:
        return 1075;
    default:
        return 1071;
    }
}

// For a text list the selection is refreshed and Next Match gets the focus. For book-and-topic
// lists Exit gets the focus. All other kinds use the base behaviour.
void frmTam::focusOnActivation()
{
    switch (appState().ReferenceListKind) {
    case ReferenceListKind::BookAndTopic:
        cmdExit->setFocus();
        break;
    case ReferenceListKind::Text:
        RefreshSelection(txtTeshuva);
        cmdNextMatch->setFocus();
        break;
    default:
        ResultWindow::focusOnActivation();
        break;
    }
}

QString frmTam::pictureEntity() const
{
    return QStringLiteral("T");
}

// A visual page is read in its stored order from map_; a logical one is read straight from the
// box.
QString frmTam::boxText() const
{
    return visualShown_ ? map_.stored() : txtTeshuva->toPlainText();
}

// On a visual page the painted selection is turned into a stored range; selectionLength uses the
// same conversion, so both describe one range.
int frmTam::selectionStart() const
{
    const QTextCursor c = txtTeshuva->textCursor();
    if (!visualShown_)
        return c.selectionStart();
    return int(map_.toStoredRange(c.selectionStart(), c.selectionEnd() - c.selectionStart()).start);
}

int frmTam::selectionLength() const
{
    const QTextCursor c = txtTeshuva->textCursor();
    if (!visualShown_)
        return c.selectionEnd() - c.selectionStart();
    return int(
        map_.toStoredRange(c.selectionStart(), c.selectionEnd() - c.selectionStart()).length);
}

// The reverse of selectionStart: a stored range is turned into painted positions before selecting,
// and the box scrolls to show it.
void frmTam::selectInBox(int start, int length)
{
    qsizetype from = start;
    qsizetype count = length;
    if (visualShown_) {
        const auto painted = map_.toPaintedRange(start, length);
        from = painted.start;
        count = painted.length;
    }
    QTextCursor c(txtTeshuva->document());
    c.setPosition(int(from));
    c.setPosition(int(from + count), QTextCursor::KeepAnchor);
    txtTeshuva->setTextCursor(c);
    txtTeshuva->ensureCursorVisible();
}

void frmTam::resizeEvent(QResizeEvent* event)
{
    ResultWindow::resizeEvent(event);
    // Layout waits for load(), which sets the paging state and HeightShare it depends on.
    if (isLoaded())
        resizeStep();
}

void frmTam::resizeStep()
{
    using namespace platform;
    AppState& s = appState();
    const int inner = pixelsToTwipsX(width());
    const int innerHeight = pixelsToTwipsY(height());
    // The labels move down by as much as panelHeight exceeds 1335; for example, a panelHeight of
    // 1755 puts them 420 twips lower.
    const int labelTop = panelHeight - 1335;
    setGeometryTwips(titleLabel, 120, 660 + labelTop, inner - 255, 195);
    setGeometryTwips(headerLine, 120, 900 + labelTop, inner - 255, 315);

    int textTop = panelHeight + 45;
    // With an inner height of 5010, a panelHeight of 1335 and a share of about 0.66, the text gets
    // about 2415 twips from 1380 down. The grid starts about 60 below that and gets 5010 - 1335 -
    // 2415 - 120 = 1140 twips.
    int textHeight = int((innerHeight - panelHeight) * HeightShare);
    const int gridTop = textTop + textHeight + 60;
    setGeometryTwips(grid, 0, gridTop, inner, innerHeight - panelHeight - textHeight - 120);
    if (grid->cols() > 1)
        grid->setColWidth(1, inner - 345);

    // Decided by the paging state, not by isVisible(): the first layout runs while the window
    // is still hidden.
    const bool paged = text_ && text_->Paged;
    const bool rewind = paged && !text_->AtFirstPage;
    const bool more = paged && !text_->AtLastPage;
    cmdRewind->setVisible(rewind);
    // The Rewind bar takes the top 255 twips of the text area and the Continue bar the bottom 255;
    // the box keeps what is left between them.
    if (rewind) {
        setGeometryTwips(cmdRewind, 0, textTop, inner, 255);
        textTop += 255;
        textHeight -= 255;
    }
    cmdCont->setVisible(more);
    if (more) {
        setGeometryTwips(cmdCont, 0, textTop + textHeight - 255, inner, 255);
        textHeight -= 255;
    }
    setGeometryTwips(txtTeshuva, 0, textTop, inner, textHeight);

    // Wrapping follows the box's final width, so it comes after the geometry. It rebuilds map_ for
    // the page now shown.
    if (s.TextsIncluded && text_ && visualShown_) {
        ShowBusy();
        map_ = WrapRightToLeft(txtTeshuva, text_->VisualPageText);
        ShowNormal();
    }
    // A logical page keeps its selection. A visual page has a new map, so its first match is found
    // and selected again, and then every match is marked.
    if (textualSearch()) {
        if (!visualShown_) {
            RefreshSelection(txtTeshuva);
        } else {
            s.MatchPosition = InStrText(1, boxText(), MatchText);
            if (s.MatchPosition >= 1)
                selectInBox(s.MatchPosition - 1, s.SearchTextLength);
        }
        markMatches();
    }
}

void frmTam::markMatches()
{
    // Every place Next Match would stop at on this page gets a background of its own, beside
    // the selection of the one it stands on.
    QTextCharFormat marked;
    marked.setBackground(QColor(255, 226, 110));
    marked.setForeground(QColor(Qt::black));
    QList<QTextEdit::ExtraSelection> marks;
    // Starts are stored positions with MatchText's length, turned into painted ranges on a visual
    // page.
    for (const int start : MatchStarts(boxText(), MatchText)) {
        qsizetype from = start;
        qsizetype count = MatchText.size();
        if (visualShown_) {
            const auto painted = map_.toPaintedRange(start, count);
            from = painted.start;
            count = painted.length;
        }
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(txtTeshuva->document());
        mark.cursor.setPosition(int(from));
        mark.cursor.setPosition(int(from + count), QTextCursor::KeepAnchor);
        mark.format = marked;
        marks << mark;
    }
    // Replaces the marks of the previous page.
    txtTeshuva->setExtraSelections(marks);
}

void frmTam::display()
{
    AppState& s = appState();
    // Display is disabled for some search kinds, but the call can still come here; it only beeps
    // then.
    if (!cmdDisplay->isEnabled()) {
        BeepIfEnabled();
        return;
    }
    if (!singleRowSelected())
        return;
    const int row = grid->row();
    // Row 0 is the heading.
    if (row < 1)
        return;
    s.SelectedConceptNumber = LeadingNumber(grid->textMatrix(row, 0));
    s.SelectedConceptName = grid->textMatrix(row, 1);
    // frmRefs sees ConceptChosen once the modal run returns, and closes its list.
    s.WindowResult = WindowResult::ConceptChosen;
    unload();
}

void frmTam::showPicture()
{
    OpenPictureViewer(this,
                      {currentPictureField(), PickByLanguage(texts::ReferenceEntity),
                       QStringLiteral("T"), appState().SelectedReferenceText});
}

void frmTam::print()
{
    // Without a text only the related concepts are printed, and nothing is asked.
    TeshuvaPrintChoice choice {1, 0};
    if (!NoText && text_) {
        const auto& printOptions = services().printOptions;
        if (!printOptions) {
            ShowInformation(ProgramTitle(), PickByLanguage(texts::PrintingNotAvailable));
            return;
        }
        // The options are told whether text is selected, so printing a selection can be offered.
        choice = printOptions(selectionLength() > 0);
        if (choice.iPartToPrint < 0)
            return;
    }
    const int16_t part = choice.iPartToPrint;
    // The text is taken before the job, since the print callback captures it by reference.
    const QString text = part != 1 ? textToPrint(choice.iTextToPrint) : QString();
    const bool leftToRight = text_ && text_->LatinText;
    RunResultPrintJob(headerLineText(), [&](platform::Print& print) {
        if (part != 1)
            print.PrintText(text, leftToRight);
        if (part != 0) {
            if (part == 2)
                print.SkipLines(2);
            platform::GridPrintSource source(*grid);
            print.PrintGrid(source, {840, 8460});
        }
    });
}

// Called only when the text is printed, so text_ and teshuva_ exist. Choice 0 prints the whole
// stored field: Tz0Tamzit for logical display, Tz_Tamzit otherwise. Any other choice prints the
// selection in stored positions, passed through SelectedVisualLines when the page is visual.
QString frmTam::textToPrint(int16_t iTextToPrint) const
{
    if (iTextToPrint == 0) {
        const bool logical = appState().HebrewDisplay || text_->LatinText;
        return LongTextField::of(
                   *teshuva_, logical ? QStringLiteral("Tz0Tamzit") : QStringLiteral("Tz_Tamzit"))
            .whole();
    }
    const QString selected = boxText().mid(selectionStart(), selectionLength());
    return visualShown_ ? SelectedVisualLines(selected) : selected;
}

// Without a text there is nothing to search, so the next reference follows at once. NextMatch
// pages forward through ShowNextPage when needed and returns 0 when no match is left, which also
// moves on to the next reference.
void frmTam::NextMatch()
{
    AppState& s = appState();
    if (!text_) {
        NextReference();
        return;
    }
    WindowBox box(*this);
    s.MatchPosition = tavlino::NextMatch(box, *text_, MatchText, s.SearchTextLength,
                                         [this] { ShowNextPage(); });
    if (s.MatchPosition == 0)
        NextReference();
}

void frmTam::NextReference()
{
    appState().WindowResult = WindowResult::NextReference;
    unload();
}

void frmTam::PreviousReference()
{
    appState().WindowResult = WindowResult::PreviousReference;
    unload();
}

// Shows the following page and lays it out again, which also wraps it and marks its matches.
void frmTam::ShowNextPage()
{
    if (!text_)
        return;
    text_->showNextPage();
    resizeStep();
}

// Reloads the text from its first page and lays it out again.
void frmTam::Rewind()
{
    if (!text_)
        return;
    LoadTeshuvaText();
    resizeStep();
}

} // namespace tavlino
