/*
 * Hands three window classes to Forms::add: the bulk SMS, the exam-result SMS and the e-mail
 * properties window.
 */
#include "messaging/ui/MessagingWindows.h"

#include "core/ui/Forms.h"
#include "messaging/ui/Frm_EMailProperties.h"
#include "messaging/ui/frm_SMS_SinavSonuc.h"
#include "messaging/ui/frm_SMS_herkese.h"

void registerMessagingWindows()
{
    Forms::add<frm_SMS_herkese>();
    Forms::add<frm_SMS_SinavSonuc>();
    Forms::add<Frm_EMailProperties>();
}
