// The connection settings dialog: loading, the proxy proposal, the checks and saving.
#include "TrellanTestSupport.h"

#include "ProxyProposal.h"
#include "Resource.h"
#include "SystemSetDlg.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace {

const char kShellKey[] = "SOFTWARE\\Corvallo\\Lumo\\MasterClient";

void SetString(HKEY hRoot, const char* key, const char* name, const char* value)
{
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyEx(hRoot, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr), ERROR_SUCCESS);
    if (name != nullptr) {
        ASSERT_EQ(RegSetValueEx(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), (DWORD)strlen(value) + 1),
                  ERROR_SUCCESS);
    }
    RegCloseKey(h);
}

void SetDword(HKEY hRoot, const char* key, const char* name, DWORD value)
{
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyEx(hRoot, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(h, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)),
              ERROR_SUCCESS);
    RegCloseKey(h);
}

// The value as stored: strings as they are, DWORDs as "dword:<n>", missing as "-".
std::string Stored(const char* name)
{
    HKEY h = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kShellKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return "-";
    char buf[300] = {};
    DWORD cb = sizeof(buf), type = 0;
    LONG r = RegQueryValueEx(h, name, nullptr, &type, reinterpret_cast<LPBYTE>(buf), &cb);
    RegCloseKey(h);
    if (r != ERROR_SUCCESS)
        return "-";
    if (type == REG_DWORD)
        return "dword:" + std::to_string(*reinterpret_cast<DWORD*>(buf));
    return buf;
}

std::string Text(CWnd* pWnd)
{
    CString s;
    pWnd->GetWindowText(s);
    return (LPCTSTR)s;
}

std::string Address(CSystemSetDlg* d)
{
    BYTE a = 0, b = 0, c = 0, e = 0;
    if (d->m_ctlProxyIP.IsBlank())
        return "blank";
    d->m_ctlProxyIP.GetAddress(a, b, c, e);
    return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." + std::to_string(e);
}

const char* const kProxyVariables[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"};

// The proposal's sources are the test's own: no proxy in the environment, a desktop
// without proxy settings and a routing table without a default route, until a test sets
// one.
class SystemSetDlgTest : public TrellanTest
{
protected:
    void SetUp() override
    {
        TrellanTest::SetUp();
        for (const char* pszName : kProxyVariables) {
            const char* pszValue = std::getenv(pszName);
            m_saved.emplace_back(pszName, pszValue != nullptr ? pszValue : "\x01");
            unsetenv(pszName);
        }
        SetRoutes("eth0\t0000FEA9\t00000000\t0001\t0\t0\t1000\t0000FFFF\t0\t0\t0\n");
        SetDesktop("none", "", 0);
        ProxyProposalSetSources((m_dir + "/route").c_str(), (m_dir + "/gsettings").c_str());
    }
    void TearDown() override
    {
        ProxyProposalSetSources(nullptr, nullptr);
        for (const auto& saved : m_saved) {
            if (saved.second == "\x01")
                unsetenv(saved.first.c_str());
            else
                setenv(saved.first.c_str(), saved.second.c_str(), 1);
        }
        TrellanTest::TearDown();
    }
    void SetRoutes(const std::string& strRows)
    {
        std::ofstream(m_dir + "/route") << "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\t"
                                           "Window\tIRTT\n"
                                        << strRows;
    }
    // The desktop's answers to "get <schema> <key>".
    void SetDesktop(const std::string& strMode, const std::string& strHost, int nPort)
    {
        const std::string strPath = m_dir + "/gsettings";
        std::ofstream(strPath) << "#!/bin/sh\ncase \"$2 $3\" in\n"
                               << "'org.gnome.system.proxy mode') echo \"'" << strMode << "'\";;\n"
                               << "'org.gnome.system.proxy.http host') echo \"'" << strHost << "'\";;\n"
                               << "'org.gnome.system.proxy.http port') echo " << nPort << ";;\n"
                               << "*) exit 1;;\nesac\n";
        chmod(strPath.c_str(), 0700);
    }

    std::vector<std::pair<std::string, std::string>> m_saved;
};

const char kDefaultRoute[] = "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";

TEST_F(SystemSetDlgTest, FirstStartProposesTheEnvironmentsProxy)
{
    setenv("http_proxy", "http://user:secret@10.0.0.5:3128/", 1);
    setenv("https_proxy", "http://10.0.0.6:443", 1);
    SetDesktop("manual", "10.1.1.1", 8000);
    SetRoutes(kDefaultRoute);
    CSystemSetDlg dlg;
    AfxTestPushModalScript([](CWnd* pWnd) {
        auto* d = static_cast<CSystemSetDlg*>(pWnd);
        EXPECT_EQ(Address(d), "10.0.0.5");
        EXPECT_EQ(Text(d->GetDlgItem(IDC_PROXY_PORT)), "3128");
        EXPECT_EQ(d->IsDlgButtonChecked(IDC_NO_PROXY), 1u);
        EXPECT_EQ(d->IsDlgButtonChecked(IDC_USE_PROXY), 0u);
        EXPECT_FALSE(d->GetDlgItem(IDC_PROXY_IP)->IsWindowEnabled());
        EXPECT_FALSE(d->GetDlgItem(IDC_PROXY_PORT)->IsWindowEnabled());
        EXPECT_FALSE(d->GetDlgItem(IDC_PROXY_IP_LABEL)->IsWindowEnabled());
        EXPECT_TRUE(d->GetDlgItem(IDC_SERVER)->IsWindowEnabled());
        EXPECT_EQ(Text(d->GetDlgItem(IDC_PROXY_IP_LABEL)), std::string("代理服务器地址(HTTP)"));
        EXPECT_TRUE(AfxTestGrabWindow(d, AfxTestOutputPath("trellan_connection.png")));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(AfxTestModalLog().size(), 1u);
    EXPECT_EQ(AfxTestModalLog()[0].nIDTemplate, 133u);
    EXPECT_EQ(AfxTestModalLog()[0].strCaption, CString("连接设置"));
    EXPECT_EQ(Stored("Server"), "-");  // cancel writes nothing
}

TEST_F(SystemSetDlgTest, TheSecureProxyThenTheDesktopsThenTheGatewayAreProposed)
{
    SetDesktop("manual", "10.1.1.1", 8000);
    SetRoutes(kDefaultRoute);
    setenv("http_proxy", "", 1);
    setenv("HTTPS_PROXY", "10.0.0.6:443", 1);
    {
        CSystemSetDlg dlg;
        dlg.LoadSettings();
        EXPECT_EQ(dlg.m_strProxyAddress, CString("10.0.0.6"));
        EXPECT_EQ(dlg.m_nProxyPort, 443);
    }
    unsetenv("HTTPS_PROXY");
    {
        CSystemSetDlg dlg;
        dlg.LoadSettings();
        EXPECT_EQ(dlg.m_strProxyAddress, CString("10.1.1.1"));
        EXPECT_EQ(dlg.m_nProxyPort, 8000);
    }
    // A desktop without a manual proxy: the gateway, whose address keeps the port.
    SetDesktop("auto", "10.1.1.1", 8000);
    {
        CSystemSetDlg dlg;
        dlg.LoadSettings();
        EXPECT_EQ(dlg.m_strProxyAddress, CString("192.168.1.1"));
        EXPECT_EQ(dlg.m_nProxyPort, 8080);
        EXPECT_EQ(dlg.m_bNoProxy, 1);
    }
}

TEST_F(SystemSetDlgTest, StoredValuesAreReadAndWithoutAnyProxyNoneIsProposed)
{
    SetString(HKEY_LOCAL_MACHINE, kShellKey, "Server", "plans.example");
    SetString(HKEY_LOCAL_MACHINE, kShellKey, "VDir", "lumo");
    SetDword(HKEY_LOCAL_MACHINE, kShellKey, "Automation", 0);
    CSystemSetDlg dlg;
    dlg.LoadSettings();
    EXPECT_EQ(dlg.m_strServer, CString("plans.example"));
    EXPECT_EQ(dlg.m_strSite, CString("lumo"));
    EXPECT_EQ(dlg.m_bNoProxy, 0);
    EXPECT_EQ(dlg.m_strProxyAddress, CString(""));
    EXPECT_EQ(dlg.m_nProxyPort, 8080);
}

TEST_F(SystemSetDlgTest, AProxyWithoutPortIsTheAddress)
{
    setenv("http_proxy", "proxy.example", 1);
    CSystemSetDlg dlg;
    dlg.LoadSettings();
    EXPECT_EQ(dlg.m_strProxyAddress, CString("proxy.example"));
    EXPECT_EQ(dlg.m_nProxyPort, 8080);
}

TEST_F(SystemSetDlgTest, AStoredAddressIsNotReplacedByAProposal)
{
    SetString(HKEY_LOCAL_MACHINE, kShellKey, "ProxyServerAddress", "10.9.8.7");
    SetString(HKEY_LOCAL_MACHINE, kShellKey, "ProxyServerPort", "81");
    setenv("http_proxy", "10.0.0.5:3128", 1);
    CSystemSetDlg dlg;
    dlg.LoadSettings();
    EXPECT_EQ(dlg.m_strProxyAddress, CString("10.9.8.7"));
    EXPECT_EQ(dlg.m_nProxyPort, 81);
}

TEST_F(SystemSetDlgTest, SavingWithAProxyStoresTheFiveValues)
{
    CSystemSetDlg dlg;
    AfxTestPushModalScript([](CWnd* pWnd) {
        auto* d = static_cast<CSystemSetDlg*>(pWnd);
        d->SetDlgItemText(IDC_SERVER, "plans.example");
        d->SetDlgItemText(IDC_SITE, "lumo");
        AfxTestClick(d->GetDlgItem(IDC_USE_PROXY), CPoint(20, 8));
        EXPECT_EQ(d->IsDlgButtonChecked(IDC_USE_PROXY), 1u);
        EXPECT_EQ(d->m_bNoProxy, 0);
        EXPECT_TRUE(d->GetDlgItem(IDC_PROXY_IP)->IsWindowEnabled());
        d->m_ctlProxyIP.SetAddress(10, 1, 2, 3);
        d->SetDlgItemText(IDC_PROXY_PORT, "3128");
        AfxTestClick(d->GetDlgItem(IDOK), CPoint(5, 5));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Stored("ProxyServerAddress"), "10.1.2.3");
    EXPECT_EQ(Stored("Automation"), "dword:0");
    EXPECT_EQ(Stored("ProxyServerPort"), "3128");
    EXPECT_EQ(Stored("Server"), "plans.example");
    EXPECT_EQ(Stored("VDir"), "lumo");
}

TEST_F(SystemSetDlgTest, SavingWithoutProxyKeepsTheLoadedAddressAndPort)
{
    SetString(HKEY_LOCAL_MACHINE, kShellKey, "ProxyServerAddress", "10.9.8.7");
    SetString(HKEY_LOCAL_MACHINE, kShellKey, "ProxyServerPort", "81");
    SetDword(HKEY_LOCAL_MACHINE, kShellKey, "Automation", 0);
    CSystemSetDlg dlg;
    AfxTestPushModalScript([](CWnd* pWnd) {
        auto* d = static_cast<CSystemSetDlg*>(pWnd);
        EXPECT_EQ(d->IsDlgButtonChecked(IDC_USE_PROXY), 1u);
        EXPECT_EQ(Address(d), "10.9.8.7");
        d->SetDlgItemText(IDC_SERVER, "s");
        d->SetDlgItemText(IDC_SITE, "v");
        AfxTestClick(d->GetDlgItem(IDC_NO_PROXY), CPoint(20, 8));
        EXPECT_FALSE(d->GetDlgItem(IDC_PROXY_IP)->IsWindowEnabled());
        AfxTestClick(d->GetDlgItem(IDOK), CPoint(5, 5));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(Stored("Automation"), "dword:1");
    EXPECT_EQ(Stored("ProxyServerAddress"), "10.9.8.7");
    EXPECT_EQ(Stored("ProxyServerPort"), "81");
}

TEST_F(SystemSetDlgTest, MissingServerSiteOrProxyAddressKeepTheDialogOpen)
{
    CTestMessageBoxes boxes;
    boxes.AnswerText("请输入服务器名", IDOK);
    boxes.AnswerText("请输入站点名称", IDOK);
    boxes.AnswerText("请填入代理服务器 IP !", IDOK);
    CSystemSetDlg dlg;
    AfxTestPushModalScript([](CWnd* pWnd) {
        auto* d = static_cast<CSystemSetDlg*>(pWnd);
        AfxTestClick(d->GetDlgItem(IDOK), CPoint(5, 5));
        EXPECT_EQ(CWnd::GetFocus(), d->GetDlgItem(IDC_SERVER));
        d->SetDlgItemText(IDC_SERVER, "s");
        AfxTestClick(d->GetDlgItem(IDOK), CPoint(5, 5));
        EXPECT_EQ(CWnd::GetFocus(), d->GetDlgItem(IDC_SITE));
        d->SetDlgItemText(IDC_SITE, "v");
        AfxTestClick(d->GetDlgItem(IDC_USE_PROXY), CPoint(20, 8));
        AfxTestClick(d->GetDlgItem(IDOK), CPoint(5, 5));
        EXPECT_TRUE(d->GetSafeHwnd() != nullptr);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.Count(), 3);
    EXPECT_EQ(boxes.Boxes()[0].caption, CString("系统提示"));
    EXPECT_EQ(boxes.Boxes()[0].type & MB_ICONMASK, (UINT)MB_ICONINFORMATION);
    EXPECT_EQ(boxes.Boxes()[1].caption, CString("系统提示"));
    EXPECT_EQ(boxes.Boxes()[2].caption, CString("提示"));
    EXPECT_EQ(Stored("Server"), "-");
}

TEST_F(SystemSetDlgTest, AStoreThatCannotBeWrittenGivesTheFailureMessage)
{
    // The store's folder is a file: nothing can be written, not even as the system's owner.
    FILE* f = std::fopen((m_dir + "/blocked").c_str(), "wb");
    std::fclose(f);
    AfxTestSetRegistryFile((m_dir + "/blocked/registry.txt").c_str());
    CTestMessageBoxes boxes;
    boxes.AnswerText("系统设置失败!", IDOK);
    CSystemSetDlg dlg;
    AfxTestPushModalScript([](CWnd* pWnd) {
        auto* d = static_cast<CSystemSetDlg*>(pWnd);
        d->SetDlgItemText(IDC_SERVER, "s");
        d->SetDlgItemText(IDC_SITE, "v");
        AfxTestClick(d->GetDlgItem(IDOK), CPoint(5, 5));
        EXPECT_TRUE(d->GetSafeHwnd() != nullptr);  // still open
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Boxes()[0].caption, CString("提示"));
    EXPECT_FALSE(dlg.SaveSettings());
}

TEST_F(SystemSetDlgTest, AnAddressWithoutDigitsShowsAsZeros)
{
    SetString(HKEY_LOCAL_MACHINE, kShellKey, "ProxyServerAddress", "proxy");
    CSystemSetDlg dlg;
    AfxTestPushModalScript([](CWnd* pWnd) { EXPECT_EQ(Address(static_cast<CSystemSetDlg*>(pWnd)), "0.0.0.0"); });
    dlg.DoModal();
}

TEST_F(SystemSetDlgTest, TheConnectionSettingsCommandRunsTheDialog)
{
    ASSERT_TRUE(Start({}));
    AfxTestPushModalResult(IDCANCEL);
    Frame()->SendMessage(WM_COMMAND, ID_CONNECT_SETTINGS, 0);
    ASSERT_EQ(AfxTestModalLog().size(), 1u);
    EXPECT_EQ(AfxTestModalLog()[0].nIDTemplate, 133u);
}

}  // namespace
