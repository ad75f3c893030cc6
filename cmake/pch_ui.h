// Precompiled for korven_ui and the test programs: the logic headers and the Widgets classes
// that many windows use. A class used in a few files is included there, not here.
#include "pch_logic.h"

#include <QAction>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
