; The Windows installer, built on Linux with makensis from the laid-out folder (target
; windows_packages). It installs for the user alone (the default, no administrator needed:
; %LOCALAPPDATA%\Programs\Zendor) or, for an administrator who chooses so, for every user
; (Program Files), adds a Start menu shortcut, makes zendor.exe the handler of zendor: links
; (the payment gateway returns through one) and registers an uninstaller in Windows' list of
; installed programs. The user's own data (%APPDATA%\Zendor, Documents\Zendor) stays.
;
; makensis -INPUTCHARSET UTF8 -DFILES=<include from windows_installer_files.cmake>
;          -DICON=<app_icon.ico> -DOUTFILE=<setup.exe> zendor.nsi
; Silent: setup.exe /S [/CurrentUser | /AllUsers] [/D=<folder>]; uninstall.exe /S.

; A 64-bit installer for a 64-bit program: it sees the registry and Program Files as the
; program does, and says on a 32-bit Windows at once that it cannot run there.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!ifndef FILES | ICON | OUTFILE
  !error "makensis needs -DFILES=... -DICON=... -DOUTFILE=..."
!endif
!include /CHARSET=UTF8 "${FILES}"

!define PRODUCT "Zendor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define LINK_KEY "Software\Classes\zendor"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText " "

VIProductVersion "${ZENDOR_VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${ZENDOR_VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${ZENDOR_VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "${ZENDOR_PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${ZENDOR_RIGHTS_NOTICE}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
; A later installation goes where the earlier one went.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include WinVer.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\zendor.exe"

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; Persian first: the language of the application, and the default. NSIS's Persian texts
; have none for the page that asks for whom to install; defined here, they are taken.
!define MULTIUSER_TEXT_INSTALLMODE_TITLE "انتخاب کاربران"
!define MULTIUSER_TEXT_INSTALLMODE_SUBTITLE "برای چه کاربرانی $(^NameDA) نصب شود؟"
!define MULTIUSER_INNERTEXT_INSTALLMODE_TOP "$(^NameDA) را فقط برای خودتان نصب کنید یا برای همه کاربران این رایانه. $(^ClickNext)"
!define MULTIUSER_INNERTEXT_INSTALLMODE_ALLUSERS "نصب برای همه کاربران این رایانه"
!define MULTIUSER_INNERTEXT_INSTALLMODE_CURRENTUSER "نصب فقط برای من"
!insertmacro MUI_LANGUAGE "Farsi"
!insertmacro MUI_LANGUAGE "English"
LangString NEEDS_WINDOWS_10 ${LANG_FARSI} "زندور به ویندوز ۱۰ یا نسخه‌های جدیدتر آن نیاز دارد."
LangString NEEDS_WINDOWS_10 ${LANG_ENGLISH} "Zendor needs Windows 10 or later."

Function .onInit
  ${IfNot} ${AtLeastWin10}
    MessageBox MB_OK|MB_ICONSTOP "$(NEEDS_WINDOWS_10)" /SD IDOK
    Abort
  ${EndIf}
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Zendor"
  !insertmacro ZENDOR_INSTALL_FILES
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\zendor.exe"

  ; SHCTX: the current user's keys or the machine's, as the installation mode chose.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "$(^NameDA)"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${ZENDOR_VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${ZENDOR_PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zendor.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${ZENDOR_SIZE_KB}

  WriteRegStr SHCTX "${LINK_KEY}" "" "URL:${PRODUCT}"
  WriteRegStr SHCTX "${LINK_KEY}" "URL Protocol" ""
  WriteRegStr SHCTX "${LINK_KEY}\DefaultIcon" "" "$INSTDIR\zendor.exe,0"
  WriteRegStr SHCTX "${LINK_KEY}\shell\open\command" "" '"$INSTDIR\zendor.exe" "%1"'
SectionEnd

Section "Uninstall"
  !insertmacro ZENDOR_REMOVE_FILES
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: nothing the user put there goes.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey SHCTX "${LINK_KEY}"
  ; The program registers itself for this user's links when another copy held them.
  ReadRegStr $0 HKCU "${LINK_KEY}\shell\open\command" ""
  StrCmp $0 '"$INSTDIR\zendor.exe" "%1"' 0 +2
    DeleteRegKey HKCU "${LINK_KEY}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
