# The shipped settings' company name and legal notice, for the version resource: the release's
# settings when given (cmake/ZendorShippedSettings.cmake), else the development values.
if(NOT ZENDOR_SHIPPED_SETTINGS)
  set(ZENDOR_SHIPPED_SETTINGS ${CMAKE_SOURCE_DIR}/assets/settings/settings.json)
endif()
file(READ ${ZENDOR_SHIPPED_SETTINGS} zendor_settings_text)
string(JSON ZENDOR_SETTINGS_COMPANY_NAME GET "${zendor_settings_text}" company name)
string(JSON ZENDOR_SETTINGS_RIGHTS_NOTICE GET "${zendor_settings_text}" company rightsNotice)
