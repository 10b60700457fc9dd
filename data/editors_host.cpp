// The data window as the host of the element editors: what they read and
// change of it goes to the window's own functions.
#include "data/data.h"
#include "data/data_window.h"
#include "editors/data_window_host.h"

namespace data {
namespace {

// Passes the element editors' calls on to this namespace's free functions, arguments and results
// unchanged, through a single stateless object that HostElementEditors hands to the editors by
// pointer.
class WindowAsEditorsHost : public editors::DataWindowHost {
 public:
  // The data:: qualifier is needed in these overrides: without it the name would find the member
  // itself first, and the call would recurse without end instead of reaching the window's
  // function.
  platform::WindowHandle DataWindowHandle() override { return data::DataWindowHandle(); }
  editors::FieldEditTarget CurrentFieldEditTarget() override { return data::CurrentFieldEditTarget(); }
  void MakeFieldCurrent(int code) override { data::MakeFieldCurrent(code); }
  void ReturnFocusToList() override { data::ReturnFocusToList(); }
  void RedisplayField(int code) override { data::RedisplayField(code); }
  void RedisplayCurrentElement() override { data::RedisplayCurrentElement(); }
  void RepaintDataWindow() override { data::RepaintDataWindow(); }
  void UpdateCodeButton() override { data::UpdateCodeButton(); }
  editors::PaneGridCopies PreferencePaneCopies() override { return data::PreferencePaneCopies(); }
  void RepaintPreferencePane() override { data::RepaintPreferencePane(); }
  int DescribeElementUse(int element, int draw) override { return data::DescribeElementUse(element, draw); }
  int SelectedElementCount() override { return data::SelectedElementCount(); }
  bool IsElementSelected(int element) override { return data::IsElementSelected(element); }
  void SyncListCursor() override { data::SyncListCursor(); }
  void SetCurrentElement(int element) override { data::SetCurrentElement(element); }
  void ShowFreeCellCounts(const std::uint8_t* grid) override { data::ShowFreeCellCounts(grid); }
  void LoadDataWindowAccelerators() override { data::LoadDataWindowAccelerators(); }
  int FlagElementsRelatedTo(int k) override { return data::FlagElementsRelatedTo(k); }
};

}  // namespace

void HostElementEditors() {
  // The editors receive only a pointer, so the object must outlive this call; being static, it is
  // built on the first call, and a repeated call hands over the same one.
  static WindowAsEditorsHost host;
  editors::SetDataWindowHost(&host);
}

}  // namespace data
