// The response graph view of each output page: magnitude or phase, the dB
// step and the offset, the scale values the plotting reads, and the labels.
#pragma once

namespace editor {

class FrmCtrl;

// Output o's scale from its step and offset up-downs: the values the
// plotting reads and the labels beside the graph.
void SetOffset(FrmCtrl& w, int o);
// Output o's axis labels for "Mag" or "Phase".
void LoadLabelGraph(FrmCtrl& w, int o);

// Handlers.
void UpDown4_Change(FrmCtrl& w, int o);
void UpDown5_Change(FrmCtrl& w, int o);
void Option3_Click(FrmCtrl& w, int o);
void Option4_Click(FrmCtrl& w, int o);
// The page in view changed: an output page's graph is drawn again.
void SSTab1_Click(FrmCtrl& w);

} // namespace editor
