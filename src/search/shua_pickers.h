#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace tavlino {

namespace platform {
class ComboSelector;
}

// The six cascading pickers of a Shulchan Aroch place, coarsest first.
enum class ShuaLevel { Part, Topic, Siman, Seif, SeifKatan, Ot };

// The place pickers of the Shulchan Aroch tab: their lists, their checks and the chapter
// search. Each list is filled from its own table, restricted by the pickers above it, and a
// typed text is always checked against the list as it stands for the pickers above: a check
// fills the list first, whether or not it was dropped down.
class ShuaPickers
{
public:
    // The pickers in level order; they must outlive this object.
    explicit ShuaPickers(const std::array<platform::ComboSelector*, 6>& pickers);

    // The part list, read once when the data system opens.
    void FillShuaList();
    // A change in the picker of level, or a click on one of its items: everything below it is
    // emptied. The pickers report the changes this class makes itself too (a list refilled, a
    // typed entry taken as its item); those leave the pickers below as they are.
    void changed(ShuaLevel level);
    // The drop-down of level (topic to ot): false when a picker above failed its check, and the
    // drop-down is to close.
    bool FillLevelList(ShuaLevel level);
    // The check of level, as leaving its picker runs it (required: as a level below runs it).
    bool Validate(ShuaLevel level, bool required);
    // Leaving the picker of level: its check, unless the focus left for a message of this
    // class's own checks.
    void left(ShuaLevel level);
    // Search Now: true when ConceptListSql and PlaceDescription are set and the concept list is
    // to open.
    bool ChapterSearch();

    // The state of the selection, as the checks leave it.
    QString ShuaNumber;
    QString ShuaName;
    QString ShuaTopicName;
    int16_t ShuaTopicNumber = 0;
    QString SimanKey;
    QString SeifKey;
    QString SeifKatanKey;
    QString OtKey;

private:
    platform::ComboSelector& picker(ShuaLevel level) const;
    void ClearBelow(ShuaLevel from);
    void fillList(ShuaLevel level);
    bool ValidateShua(bool required);
    bool ValidateShuaTopic();
    bool ValidateLevelEntry(ShuaLevel level, bool required);
    QString& key(ShuaLevel level);
    bool refuse(ShuaLevel level, const QString& message);

    std::array<platform::ComboSelector*, 6> pickers_;
    int working_ = 0; // the depth of this class's own work on the pickers
};

// The part list, read once when the data system opens.
void FillShuaList(platform::ComboSelector& part);

// A text between single quotes, a quote inside written twice, as the place statements put the
// part number and the keys: a key typed with a geresh stays one text.
QString QuotedKey(const QString& text);

} // namespace tavlino
