#include "ProxyProposal.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string g_strRouteTable;
std::string g_strSettingsProgram;

// "http://user:secret@host:port/path" -> "host:port".
CString HostAndPort(std::string text)
{
    const size_t nScheme = text.find("://");
    if (nScheme != std::string::npos)
        text.erase(0, nScheme + 3);
    const size_t nPath = text.find('/');
    if (nPath != std::string::npos)
        text.erase(nPath);
    const size_t nUser = text.rfind('@');
    if (nUser != std::string::npos)
        text.erase(0, nUser + 1);
    return CString(text.c_str());
}

// One key of the desktop's settings, without the quotes around a text; "" when it cannot
// be read.
std::string DesktopSetting(const char* pszSchema, const char* pszKey)
{
    const std::string strProgram = g_strSettingsProgram.empty() ? "gsettings" : g_strSettingsProgram;
    const std::string strCommand = "'" + strProgram + "' get " + pszSchema + " " + pszKey + " 2>/dev/null";
    FILE* pipe = ::popen(strCommand.c_str(), "r");
    if (pipe == nullptr)
        return std::string();
    std::string strOut;
    char buf[256];
    while (std::fgets(buf, sizeof(buf), pipe) != nullptr)
        strOut += buf;
    ::pclose(pipe);
    while (!strOut.empty() && (strOut.back() == '\n' || strOut.back() == ' '))
        strOut.pop_back();
    if (strOut.size() >= 2 && strOut.front() == '\'' && strOut.back() == '\'')
        strOut = strOut.substr(1, strOut.size() - 2);
    return strOut;
}

CString DesktopProxy()
{
    if (DesktopSetting("org.gnome.system.proxy", "mode") != "manual")
        return CString();
    const std::string strHost = DesktopSetting("org.gnome.system.proxy.http", "host");
    if (strHost.empty())
        return CString();
    const int nPort = std::atoi(DesktopSetting("org.gnome.system.proxy.http", "port").c_str());
    return nPort > 0 ? HostAndPort(strHost + ":" + std::to_string(nPort)) : HostAndPort(strHost);
}

} // namespace

CString SessionProxy()
{
    for (const char* pszName : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"}) {
        const char* pszValue = std::getenv(pszName);
        if (pszValue != nullptr && *pszValue != '\0')
            return HostAndPort(pszValue);
    }
    return DesktopProxy();
}

CString DefaultGateway()
{
    std::ifstream table(g_strRouteTable.empty() ? "/proc/net/route" : g_strRouteTable.c_str());
    std::string strLine;
    std::getline(table, strLine);  // the column names
    while (std::getline(table, strLine)) {
        std::istringstream fields(strLine);
        std::string strIface, strDest, strGateway, strFlags;
        if (!(fields >> strIface >> strDest >> strGateway >> strFlags))
            continue;
        const unsigned long nFlags = std::strtoul(strFlags.c_str(), nullptr, 16);
        // A default route (destination 0) that is up and goes through a gateway.
        if (std::strtoul(strDest.c_str(), nullptr, 16) != 0 || (nFlags & 0x3) != 0x3)
            continue;
        // The kernel writes the address as the number it holds in network order.
        in_addr addr;
        addr.s_addr = (in_addr_t)std::strtoul(strGateway.c_str(), nullptr, 16);
        char szText[INET_ADDRSTRLEN] = {};
        if (addr.s_addr != 0 && ::inet_ntop(AF_INET, &addr, szText, sizeof(szText)) != nullptr)
            return CString(szText);
    }
    return CString();
}

void ProxyProposalSetSources(const char* pszRouteTable, const char* pszSettingsProgram)
{
    g_strRouteTable = pszRouteTable != nullptr ? pszRouteTable : "";
    g_strSettingsProgram = pszSettingsProgram != nullptr ? pszSettingsProgram : "";
}
