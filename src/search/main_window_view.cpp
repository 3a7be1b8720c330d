/*
 * Applies the main search window's look from the application state. It binds one member of each
 * paired selector, sets captions by language, fonts and reading directions, and places the
 * controls that follow the window's width in twips. MainWindowLayoutFor turns a width into plain
 * numbers, so applyLayout only moves controls. SetMainCaptions runs captions, then fonts, then
 * directions, then shrinks the picker labels, so the fitting measures the final text and font. All
 * methods reach the widgets through the shared MainWindowControls reference c. The selector
 * pointers that bindSelectors assigns are read by setFonts, applyLayout and enableDirectInputs, so
 * binding comes first.
 */
#include "search/main_window_view.h"

#include "core/app_state.h"
#include "core/database.h"
#include "core/fonts.h"
#include "core/hebrew.h"
#include "core/messages.h"
#include "core/texts.h"
#include "platform/controls/selector.h"
#include "platform/controls/vp_combo_box.h"
#include "platform/controls/vp_list_box.h"
#include "platform/display/twips.h"
#include "platform/display/visual_widgets.h"
#include "search/search_texts.h"
#include "shell/frm_envelope.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <array>

namespace tavlino {

using platform::setRightToLeft;

namespace {

// Visual mode is simply the inverse of HebrewDisplay; setLabel passes it on so a label's text is
// stored for the mode in use.
bool visualMode()
{
    return !appState().HebrewDisplay;
}

// Every label whose text follows the display mode goes through here rather than QLabel::setText.
void setLabel(QLabel* label, const QString& text)
{
    platform::setLabelText(label, text, visualMode());
}

// Custom font 0 at size, the control keeping its own boldness.
void setBodyFont(QWidget* control, qreal size)
{
    QFont font = CustomFontOf(0, size);
    // The boldness is copied first because the new font would otherwise replace the control's own
    // weight.
    font.setBold(control->font().bold());
    control->setFont(font);
}

// Same rule as the QWidget overload, for a selector, whose font is read and set through the
// selector itself.
void setBodyFont(platform::SelectorControl* selector, qreal size)
{
    QFont font = CustomFontOf(0, size);
    font.setBold(selector->font().bold());
    selector->setFont(font);
}

// A picker label's text shrinks, down to 7 points, rather than be cut at the tab's edge.
void fitLabelText(QLabel* label)
{
    QFont font = label->font();
    const QString text = platform::labelText(label);
    // Steps down by half a point while the text is wider than the label's contents. For example, a
    // 10 point text needing 8.5 points stops after three steps; an over-long one stops at 7
    // whether it fits or not, and a font already at or below 7 is left alone.
    while (font.pointSizeF() > 7
           && QFontMetrics(font).horizontalAdvance(text) > label->contentsRect().width())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}

// An enabled selector shows the window background, a disabled one the button face.
void enableSelector(platform::SelectorControl* selector, bool enabled)
{
    QWidget* w = selector->widget();
    w->setEnabled(enabled);
    QPalette palette = w->palette();
    const QPalette system = QApplication::palette();
    // Only the Base role changes, the background of an input field; the other colours stay as the
    // widget had them.
    palette.setColor(QPalette::Base,
                     enabled ? system.color(QPalette::Base) : system.color(QPalette::Button));
    w->setPalette(palette);
}

} // namespace

// Worked at the minimum width of 8895: tabWidth 7245, optionWidth 6885, queryWidth and
// conceptLabelWidth 6285, keywordsWidth 5205, buttonsLeft 7590. Only the three left positions
// depend on the language.
MainWindowLayout MainWindowLayoutFor(int widthTwips, bool hebrewInterface)
{
    MainWindowLayout l;
    l.width = widthTwips;
    l.tabWidth = widthTwips - 1650;
    const int t = l.tabWidth;
    l.optionWidth = t - 360;
    l.queryWidth = t - 960;
    l.keywordsWidth = t - 2040;
    l.conceptLabelWidth = t - 960;
    // In a Hebrew interface the edit button and the concept selector are anchored to the tab's
    // width and the keywords selector moves to the near side, mirroring the English places; at
    // 8895 the edit button goes to 5730 instead of 480.
    l.editKeywordLeft = hebrewInterface ? t - 1515 : 480;
    l.keywordsLeft = hebrewInterface ? 420 : 1560;
    l.conceptLeft = hebrewInterface ? t - 4035 : 3240;
    l.buttonsLeft = widthTwips - 1305;
    return l;
}

// Only a reference is kept, so the controls must outlive the view.
MainWindowView::MainWindowView(MainWindowControls& controls)
    : c(controls)
{ }

void MainWindowView::bindSelectors()
{
    // One flag picks member1 or member0 for every pair alike, so all selectors end up bound to the
    // same kind of control.
    const bool member1
        = platform::usesLeftToRightMember(appState().HebrewDisplay, appState().IsNtPlatform);
    auto bind = [member1](ComboPair& pair) {
        return platform::bindSelector(pair.member0, pair.member1, member1);
    };
    c.cmbQuery = bind(c.cmbQueryPair);
    c.cmbKeywords = bind(c.cmbKeywordsPair);
    c.cmbConcept = bind(c.cmbConceptPair);
    c.cmbShua = bind(c.cmbShuaPair);
    c.cmbTopic = bind(c.cmbTopicPair);
    c.cmbSiman = bind(c.cmbSimanPair);
    c.cmbSeif = bind(c.cmbSeifPair);
    c.cmbSeifk = bind(c.cmbSeifkPair);
    c.cmbOt = bind(c.cmbOtPair);
    c.cmbBook = bind(c.cmbBookPair);
    c.cmbBookTopic = bind(c.cmbBookTopicPair);
    c.cmbText = bind(c.cmbTextPair);
    c.cmbTextBook = bind(c.cmbTextBookPair);
    c.cmbTextTopic = bind(c.cmbTextTopicPair);
    c.lstTopics = platform::bindSelector(c.lstTopicsPair.member0, c.lstTopicsPair.member1, member1);
}

void MainWindowView::setFonts()
{
    // Header labels take custom font 1 with the stored bold setting, not the label's own boldness
    // as the body fonts do.
    const CustomFont& header = appState().CustomFonts[1];
    for (auto [label, size] : {std::pair {c.lblSys, 14}, std::pair {c.lblConcept, 10}}) {
        QFont font = CustomFontOf(1, size);
        font.setBold(header.bold);
        label->setFont(font);
    }
    // Selectors and picker labels get the body font at 10 points; the topic list and tree below
    // get it at 9.
    for (platform::SelectorControl* selector :
         {c.cmbTextTopic, c.cmbTextBook, c.cmbText, c.cmbBook, c.cmbBookTopic, c.cmbOt, c.cmbSeifk,
          c.cmbSeif, c.cmbSiman, c.cmbTopic, c.cmbShua, c.cmbQuery, c.cmbKeywords})
        setBodyFont(selector, 10);
    for (QLabel* label : {c.lblTopicPath, c.lblShua, c.lblTopic, c.lblSiman, c.lblSeif, c.lblSeifk,
                          c.lblOt, c.lblBook, c.lblBookTopic, c.lblTextBook, c.lblTextTopic})
        setBodyFont(label, 10);
    setBodyFont(c.lstTopics, 9);
    setBodyFont(c.tvwTopics, 9);
    // Only the family of the option buttons changes; their size and style stay as they are.
    for (QRadioButton* option :
         {c.optQuery, c.optKeyword, c.optConcept, c.optRefTopics, c.optConceptTopics}) {
        QFont font = option->font();
        font.setFamily(FontFamilyFor(QStringLiteral("MS Sans Serif")));
        option->setFont(font);
    }
}

void MainWindowView::setCaptions()
{
    c.window->setWindowTitle(PickByLanguage(texts::Tavlino));
    c.mnuAction->setTitle(PickByLanguage(texts::ActionMenu));
    // The same index names the menu entry and the tab, so TabEntries and TabCaptions must follow
    // the tab order.
    for (int i = 0; i < MainTabCount; ++i) {
        c.mnuTab[i]->setText(PickByLanguage(texts::TabEntries[i]));
        c.tabSearch->setTabText(i, PickByLanguage(texts::TabCaptions[i]));
    }
    c.mnuSearchNow->setText(PickByLanguage(texts::SearchNowCaption));
    c.cmdSearch->setText(PickByLanguage(texts::SearchNowCaption));
    c.mnuExit->setText(PickByLanguage(texts::ExitCaption));
    c.cmdExit->setText(PickByLanguage(texts::ExitCaption));
    c.mnuOptions->setTitle(PickByLanguage(texts::OptionsMenu));
    for (int i = 0; i < MainOptionCount; ++i)
        c.mnuOption[i]->setText(PickByLanguage(texts::OptionEntries[i]));
    c.mnuSaveOptions->setText(PickByLanguage(texts::SaveOptionsCaption));
    c.mnuHelp->setTitle(PickByLanguage(texts::HelpMenu));
    c.mnuInstructions->setText(PickByLanguage(texts::InstructionsCaption));
    c.mnuTopics->setText(PickByLanguage(texts::TopicsCaption));
    c.mnuAbout->setText(PickByLanguage(texts::AboutCaption));
    c.optQuery->setText(PickByLanguage(texts::QueryOption));
    c.optKeyword->setText(PickByLanguage(texts::KeywordOption));
    c.optConcept->setText(PickByLanguage(texts::ConceptOption));
    c.cmdEditKeyword->setText(PickByLanguage(texts::EditKeywordCaption));
    c.lblText->setText(PickByLanguage(texts::TextLabel));
    c.optRefTopics->setText(PickByLanguage(texts::RefTopicsOption));
    c.optConceptTopics->setText(PickByLanguage(texts::ConceptTopicsOption));

    // The numbers are keys for LookupLabelText; labels sharing a number share a text, so the three
    // topic labels all take -2 and the two book labels -7.
    const std::pair<QLabel*, int16_t> pickerLabels[]
        = {{c.lblShua, -1},     {c.lblTopic, -2},    {c.lblSiman, -3}, {c.lblSeif, -4},
           {c.lblSeifk, -5},    {c.lblOt, -6},       {c.lblBook, -7},  {c.lblBookTopic, -2},
           {c.lblTextBook, -7}, {c.lblTextTopic, -2}};
    // These go through setLabel so they follow the display mode, unlike the fixed captions above.
    for (auto [label, number] : pickerLabels)
        setLabel(label, LookupLabelText(number));
}

void MainWindowView::setDirections()
{
    const AppState& s = appState();
    // Only where Hebrew is shown right to left does anything turn; elsewhere every control
    // keeps the left-to-right reading its visual-order texts are stored for.
    const bool rightToLeft = s.HebrewDisplay && s.HebrewInterface;
    setRightToLeft(c.window, rightToLeft);
    // The envelope turns only when Hebrew is displayed; otherwise its direction is left as it was.
    if (QWidget* envelope = LoadedEnvelope(); envelope && s.HebrewDisplay)
        setRightToLeft(envelope, rightToLeft);
    for (QWidget* w :
         std::initializer_list<QWidget*> {c.cmdSearch, c.cmdExit, c.cmdEditKeyword, c.lblText})
        setRightToLeft(w, rightToLeft);
    for (QRadioButton* option :
         {c.optQuery, c.optKeyword, c.optConcept, c.optRefTopics, c.optConceptTopics})
        setRightToLeft(option, rightToLeft);
    platform::setDesignAlignment(c.lblText, rightToLeft ? 1 : 0);
    // Texts of the data read right to left wherever the system shows Hebrew so; the tab bar
    // and the menus follow the window.
    for (QWidget* w : std::initializer_list<QWidget*> {
             c.lblSys, c.lblConcept, c.lblTopicPath, c.tvwTopics, c.lblShua, c.lblTopic, c.lblSiman,
             c.lblSeif, c.lblSeifk, c.lblOt, c.lblBook, c.lblBookTopic, c.lblTextBook,
             c.lblTextTopic})
        setRightToLeft(w, s.HebrewDisplay);
    // The two check boxes stay left to right in every mode.
    setRightToLeft(c.chkHebrewKeypad, false);
    setRightToLeft(c.chkPushMode, false);
    platform::setDesignAlignment(c.lblConcept, 2);
    platform::setDesignAlignment(c.lblTopicPath, 1);
    c.lblSys->setAlignment(Qt::AlignCenter | Qt::AlignAbsolute);
    StripAccessKeys(c.window);
}

void MainWindowView::SetMainCaptions()
{
    // Fonts follow captions and directions follow fonts, and the fitting comes last because it
    // measures the text, font and width just set.
    setCaptions();
    setFonts();
    setDirections();
    for (QLabel* label : {c.lblShua, c.lblTopic, c.lblSiman, c.lblSeif, c.lblSeifk, c.lblOt,
                          c.lblBook, c.lblBookTopic, c.lblTextBook, c.lblTextTopic})
        fitLabelText(label);
    // The envelope takes the window's title just set, when one is loaded.
    if (QWidget* envelope = LoadedEnvelope())
        envelope->setWindowTitle(c.window->windowTitle());
}

void MainWindowView::showSystemCaption(const QString& caption)
{
    setLabel(c.lblSys, caption);
}

void MainWindowView::applyLayout(int widthTwips)
{
    using platform::heightTwips;
    using platform::leftTwips;
    using platform::setGeometryTwips;
    using platform::topTwips;
    // Positions follow HebrewInterface, the interface language, not HebrewDisplay.
    const MainWindowLayout l = MainWindowLayoutFor(widthTwips, appState().HebrewInterface);
    // setWidth keeps left, top and height; setLeft keeps top, width and height.
    auto setWidth = [](QWidget* w, int width) {
        setGeometryTwips(w, leftTwips(w), topTwips(w), width, heightTwips(w));
    };
    auto setLeft = [](QWidget* w, int left) {
        setGeometryTwips(w, left, topTwips(w), platform::widthTwips(w), heightTwips(w));
    };
    // Both members of a pair are placed, so whichever one bindSelectors chose sits in the right
    // place.
    auto bothMembers = [](const ComboPair& pair) {
        return std::array<QWidget*, 2> {pair.member0, pair.member1};
    };
    setWidth(c.tabSearch, l.tabWidth);
    for (QWidget* option : {c.optQuery, c.optKeyword, c.optConcept})
        setWidth(option, l.optionWidth);
    for (QWidget* member : bothMembers(c.cmbQueryPair))
        setWidth(member, l.queryWidth);
    for (QWidget* member : bothMembers(c.cmbKeywordsPair)) {
        setWidth(member, l.keywordsWidth);
        setLeft(member, l.keywordsLeft);
    }
    setWidth(c.lblConcept, l.conceptLabelWidth);
    setLeft(c.cmdEditKeyword, l.editKeywordLeft);
    for (QWidget* member : bothMembers(c.cmbConceptPair))
        setLeft(member, l.conceptLeft);
    setLeft(c.cmdSearch, l.buttonsLeft);
    setLeft(c.cmdExit, l.buttonsLeft);
    // The number box lies over the concept option's right part (its left part in Hebrew): the
    // caption is fitted into the room before it.
    const QRect option = c.optConcept->geometry();
    const QRect box = c.cmbConcept->widget()->geometry();
    // Room is the gap between the option's edge and the box's near edge; for an option starting at
    // 0 and a box starting at 300 pixels, the caption gets 300 pixels less 60 twips, shrinking to
    // no less than 6.5 points.
    const int room
        = c.optConcept->isRightToLeft() ? option.right() - box.right() : box.left() - option.left();
    platform::fitCaption(c.optConcept, 6.5, room - platform::twipsToPixelsX(60));

    // The tree and the list beside it end above the tab page's lower edge, however high the
    // tab bar is drawn.
    const int pageBottom = heightTwips(c.tabSearch)
        - platform::pixelsToTwipsY(c.tabSearch->tabBar()->sizeHint().height()) - 120;
    // Worked: a tab 4000 twips high with a 375-twip bar gives pageBottom 3505 and a height of
    // 2400, the cap; at 3000 high it gives 2505, so 1785.
    const int listHeight = std::min(2400, pageBottom - 720);
    // The tree ends at 4275 twips, leaving 45 before the list at 4320; both list members take the
    // same place.
    setGeometryTwips(c.tvwTopics, 120, 720, 4155, listHeight);
    setGeometryTwips(c.lstTopicsPair.member0, 4320, 720, 2835, listHeight);
    setGeometryTwips(c.lstTopicsPair.member1, 4320, 720, 2835, listHeight);
}

void MainWindowView::enableDirectInputs(const DirectMethodInputs& inputs)
{
    // The edit button goes with the keywords selector, and the concept label with the concept
    // number.
    enableSelector(c.cmbQuery, inputs.query);
    enableSelector(c.cmbKeywords, inputs.keywords);
    c.cmdEditKeyword->setEnabled(inputs.keywords);
    enableSelector(c.cmbConcept, inputs.conceptNumber);
    c.lblConcept->setEnabled(inputs.conceptNumber);
}

void MainWindowView::showConceptName(const QString& name)
{
    // The name goes through setLabel, so it follows the display mode.
    setLabel(c.lblConcept, name);
}

} // namespace tavlino
