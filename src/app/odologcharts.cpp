// Tools > "Charts…": the current vehicle's charts.
#include "app/odologmain.h"
#include "dialogs/charts.h"

// The window is made the first time it is asked for, so that start-up builds
// the windows it always built and no more; from then on it lives as long as
// this window, as the others do. It reads the saved entries of the vehicle
// current when it opens.
void TfrmOdolog::Charts1Click() {
    TfrmCharts* charts = findWindow<TfrmCharts>();
    if (!charts) {
        auto made = std::make_unique<TfrmCharts>(data());
        charts = made.get();
        adoptWindow(std::move(made));
    }
    charts->exec();
}
