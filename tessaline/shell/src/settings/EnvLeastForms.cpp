// Least forms of calls the environment dialog makes into modules that are not built yet; each
// owner replaces its body.
#include "shell/MainWindow_palettes.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/qw_main/redraw.h"

#include <qtforms/CommonDialogs.h>

#include <QDir>

namespace tessaline {

bool MainWindow::GetSectionViewMode() { return m_SectionView; }

} // namespace tessaline
