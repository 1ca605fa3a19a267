// Puts a PEM certificate into the Windows ROOT store of the current user, as the test's
// set-up: Schannel under Wine trusts only what that store holds, not a CA the application
// hands Qt. Exits 0 once added (or already there).
//   add_root_ca.exe <ca.pem>
#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: add_root_ca.exe <ca.pem>\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string pem((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    DWORD size = 0;
    if (pem.empty() ||
        !CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr)) {
        std::fprintf(stderr, "add_root_ca: no PEM certificate in the file\n");
        return 1;
    }
    std::vector<BYTE> der(size);
    CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr, nullptr);
    if (!CertAddEncodedCertificateToSystemStoreW(L"ROOT", der.data(), size)) {
        std::fprintf(stderr, "add_root_ca: the ROOT store refused the certificate (error %lu)\n", GetLastError());
        return 1;
    }
    return 0;
}
