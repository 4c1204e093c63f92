// Which windows paint when enabling changes: a modal dialog's close paints nothing of its
// owner that looks the same as before, while a control or scroll bar that a window itself
// disables or enables again is painted in its new look.
#include "WndTestUtil.h"

#include <ClassLib/Wnd/QtInterop.h>

#include <QMenuBar>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWidget>

#include <map>

namespace {

enum : int { IDC_VIEW = 40401, IDC_BUTTON = 40402 };

const AFX_DLG_ITEM kItems[] = {
    {"BUTTON", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 7, 7, 50, 14},
};
const AFX_DLG_TEMPLATE kTpl = {DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 80, 30,
                               "Sheet", "\xcb\xce\xcc\xe5", 9, AFX_DLG_ITEMS(kItems)};

class COkDlg : public CDialog
{
public:
    explicit COkDlg(CWnd* pParent) { InitModalIndirect(&kTpl, pParent); }
};

// What the toolkit painted of each widget it watches (in the widget's coordinates).
class CPaintCounter : public QObject
{
public:
    void Watch(QWidget* pWidget) { pWidget->installEventFilter(this), m_painted[pWidget] = QRegion(); }
    QRegion operator[](QWidget* pWidget) const { return m_painted.at(pWidget); }
    void Clear()
    {
        for (auto& painted : m_painted)
            painted.second = QRegion();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            m_painted[watched] += static_cast<QPaintEvent*>(e)->region();
        return false;
    }

private:
    std::map<QObject*, QRegion> m_painted;
};

class EnablePaintTest : public CWndTestBase
{
protected:
    void SetUp() override
    {
        CWndTestBase::SetUp();
        AfxTestResetScripts();
        m_pFrame = new CFrameWnd;  // deletes itself with its window
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        ASSERT_TRUE(m_view.CreateEx(0, AFX_WND_CLASS, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 300, 200),
                                    m_pFrame, IDC_VIEW));
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 99, 20, 0, 0};
        m_view.SetScrollInfo(SB_VERT, &si);
        ASSERT_TRUE(m_button.Create("Go", WS_CHILD | WS_VISIBLE, CRect(310, 10, 390, 40), m_pFrame, IDC_BUTTON));
        CMenu menu, file;  // the frame's from now on
        menu.CreateMenu();
        file.CreatePopupMenu();
        file.AppendMenu(MF_STRING, ID_APP_EXIT, "E&xit");
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), "&File");
        menu.AppendMenu(MF_STRING, ID_APP_EXIT, "E&xit");
        m_pFrame->SetMenu(&menu);
        menu.Detach();
        m_pFrame->ShowWindow(SW_SHOW);
        m_pApp = new CWinApp("EnablePaint");
        m_pApp->m_pMainWnd = m_pFrame;
        AfxPumpMessages();
        m_pBar = AfxGetWidget(m_view.GetSafeHwnd())->findChild<QScrollBar*>();
        ASSERT_NE(m_pBar, nullptr);
        m_paints.Watch(AfxGetWidget(m_pFrame->GetSafeHwnd()));
        m_paints.Watch(AfxGetWidget(m_view.GetSafeHwnd()));
        m_paints.Watch(AfxGetWidget(m_button.GetSafeHwnd()));
        m_paints.Watch(m_pBar);
        m_pMenuBar = AfxGetWidget(m_pFrame->GetSafeHwnd())->findChild<QMenuBar*>();
        ASSERT_NE(m_pMenuBar, nullptr);
        m_paints.Watch(m_pMenuBar);
    }
    void TearDown() override
    {
        m_pApp->m_pMainWnd = nullptr;
        m_pFrame->DestroyWindow();
        delete m_pApp;
        CWndTestBase::TearDown();
    }
    QRegion Painted(CWnd& wnd) const { return m_paints[AfxGetWidget(wnd.GetSafeHwnd())]; }
    // Where the button lies on the frame: a toolkit control follows the frame's enabling.
    QRegion UnderButton() const { return QRegion(AfxGetWidget(m_button.GetSafeHwnd())->geometry()); }

    CFrameWnd* m_pFrame = nullptr;
    CWinApp* m_pApp = nullptr;
    CLogWnd m_view;
    CButton m_button;
    QScrollBar* m_pBar = nullptr;
    QMenuBar* m_pMenuBar = nullptr;
    CPaintCounter m_paints;
};

}  // namespace

TEST_F(EnablePaintTest, AModalDialogsOpenAndClosePaintNothingOfItsOwner)
{
    BOOL bOwnerDisabled = FALSE;
    AfxTestPushModalScript([&](CWnd*) {
        AfxPumpMessages();
        bOwnerDisabled = !m_pFrame->IsWindowEnabled();
    });
    m_paints.Clear();
    m_view.log.clear();
    COkDlg dlg(m_pFrame);
    dlg.DoModal();
    AfxPumpMessages();
    EXPECT_TRUE(bOwnerDisabled);
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
    EXPECT_TRUE((Painted(*m_pFrame) - UnderButton()).isEmpty());
    EXPECT_TRUE(Painted(m_view).isEmpty());
    EXPECT_EQ(0, m_view.Count(WM_PAINT));
    EXPECT_TRUE(m_paints[m_pBar].isEmpty());
    EXPECT_TRUE(m_paints[m_pMenuBar].isEmpty());
    EXPECT_TRUE(m_pBar->isEnabled());
}

TEST_F(EnablePaintTest, ABarPaintedGreyedWhileTheDialogWasOpenIsPaintedAgainAfter)
{
    AfxTestPushModalScript([&](CWnd*) {
        // The owner's view scrolls further while the dialog is open (a change the dialog
        // made): its bar is painted in the look the waiting window gives it.
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, 0, 199, 0, 0, 0};
        m_view.SetScrollInfo(SB_VERT, &si);
        AfxPumpMessages();
        m_paints.Clear();
    });
    COkDlg dlg(m_pFrame);
    dlg.DoModal();
    AfxPumpMessages();
    EXPECT_FALSE(m_paints[m_pBar].isEmpty());
    EXPECT_TRUE((Painted(*m_pFrame) - UnderButton()).isEmpty());
}

TEST_F(EnablePaintTest, AWindowsOwnEnablingPaintsItsControlsAndBarsInTheirNewLook)
{
    m_paints.Clear();
    m_button.EnableWindow(FALSE);
    m_view.EnableWindow(FALSE);
    AfxPumpMessages();
    EXPECT_FALSE(Painted(m_button).isEmpty());
    EXPECT_FALSE(m_paints[m_pBar].isEmpty());
    EXPECT_FALSE(m_pBar->isEnabled());
    m_paints.Clear();
    m_button.EnableWindow(TRUE);
    m_view.EnableWindow(TRUE);
    AfxPumpMessages();
    EXPECT_FALSE(Painted(m_button).isEmpty());
    EXPECT_FALSE(m_paints[m_pBar].isEmpty());
    EXPECT_TRUE(m_pBar->isEnabled());
}
