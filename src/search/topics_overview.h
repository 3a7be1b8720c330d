#pragma once

#include <QString>
#include <QStringList>

namespace tavlino {

// The subject areas the open data system says it covers: SysInfo records "6" to "39".
inline constexpr int TopicLineCount = 34;
inline constexpr int FirstTopicRecord = 6;

// The 34 topic lines in the display's language. A record with a Null text, or one the system
// lacks, gives an empty line, so that the others keep their places.
QStringList ReadTopicLines();

// The counts of concepts, references and Teshuva texts, as the Info button reports them.
struct DataAmounts
{
    int concepts = 0;
    int references = 0;
    int teshuvot = 0;
};
DataAmounts CountSystemData();
QString DataAmountsText(const DataAmounts& amounts);

// OK on the topics window: the start-up choice is saved at once when it changed. Returns
// whether the options were written.
bool KeepSkipTopicsChoice(bool checkBoxShown, bool skip);

} // namespace tavlino
