#pragma once

#include "results/result_window.h"
#include "results/result_windows.h"

namespace tavlino {

// The twin concept list windows: the concepts a search found (frmConcepts) and a chosen
// concept with the concepts correlating to it (frmRelCons). Both run ConceptListSql.
class ConceptListWindow : public ResultWindow
{
    Q_OBJECT

public:
    explicit ConceptListWindow(QWidget* opener);

    QLabel* lblConcepts;
    QLabel* lblQuery;

    void display() override;
    void showPicture() override;
    void print() override;

protected:
    // Runs ConceptListSql into the grid. A statement that cannot run is reported here.
    enum class ListOutcome { Rows, Empty, Failed };
    ListOutcome runConceptList();
    void layOutColumns();
    void setListTexts(const TextPair& caption, const TextPair& title, const QString& header);
    // What Display does with the chosen concept.
    virtual void showChosenConcept() = 0;

    void storeRowKey(int32_t key, int row) override;
    std::shared_ptr<db::Recordset> pictureTable() const override;
    QString pictureEntity() const override { return QStringLiteral("M"); }
    void resizeEvent(QResizeEvent* event) override;
};

class frmConcepts : public ConceptListWindow
{
    Q_OBJECT

public:
    frmConcepts(QWidget* opener, const MainWindowTexts& mainTexts);

protected:
    void fillGrid() override;
    void setTexts() override;
    int16_t pointCode() const override { return 1021; }
    void showChosenConcept() override;

private:
    MainWindowTexts mainTexts;
};

class frmRelCons : public ConceptListWindow
{
    Q_OBJECT

public:
    explicit frmRelCons(QWidget* opener);

protected:
    void fillGrid() override;
    void setTexts() override;
    int16_t pointCode() const override { return 1031; }
    void showChosenConcept() override;
};

// The statement of the concepts correlating to concept number.
QString CorrelatingConceptsSql(int32_t number);

} // namespace tavlino
