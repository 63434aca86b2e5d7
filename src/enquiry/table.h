#pragma once

// The enquiry's rows and their table: adding from the add-part form, selecting, amending,
// deleting, clearing and scrolling.

namespace pv {
class App;
class Control;
}  // namespace pv

namespace pv::enquiry {

void addPart(App& app);       // "osm_addpart" of the add-part movie
void amendRow(App& app);      // "osm_amend"
void deleteRow(App& app);     // "osm_delete"
void clearEnquiry(App& app);  // "osm_clear" of the enquiry movie

// Selects a row in all five lists (Qty, Size, Desc, Finish, Matl), which refills the amend boxes.
void selectRow(App& app, int row);
void EnqList_Click(App& app, Control& list);
void VScroll1_Change(App& app);

// Twips per scroll unit for a table of that many rows; 0 where the step is left as it stands.
int scrollStepFor(int rows);

}  // namespace pv::enquiry
