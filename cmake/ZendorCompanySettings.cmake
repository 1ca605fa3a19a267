# The shipped settings' company name and legal notice, for the version resource.
file(READ ${CMAKE_SOURCE_DIR}/assets/settings/settings.json zendor_settings_text)
string(JSON ZENDOR_SETTINGS_COMPANY_NAME GET "${zendor_settings_text}" company name)
string(JSON ZENDOR_SETTINGS_RIGHTS_NOTICE GET "${zendor_settings_text}" company rightsNotice)
